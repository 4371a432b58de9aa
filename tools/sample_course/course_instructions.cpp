#include "course_instructions.h"

#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"

#include <QDir>
#include <QTemporaryDir>

namespace kv::course {

bool WriteCourseInstructions(const QString& folder, QString& error)
{
    // Tables are written in their editable form and archived from there, as
    // the program's own tables ship.
    QTemporaryDir work;
    if (!work.isValid()) {
        error = QStringLiteral("no temporary folder for %1").arg(QLatin1String(InstructionsName));
        return false;
    }
    auto fields = std::make_unique<TODFStructure>();
    fields->Add(ftWideString, u"Title", 160);
    fields->Add(ftMemo, u"Info");
    fields->UpdatePosition();
    auto table = TODFFile::CreateNew(work.filePath(QStringLiteral("Instructions.odf")), std::move(fields));
    if (table->State() != odfOk || !table->CreateArchive(QDir(folder).filePath(QLatin1String(InstructionsName)))) {
        error = table->LastError();
        return false;
    }
    return true;
}

}  // namespace kv::course
