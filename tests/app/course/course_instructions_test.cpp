#include "course/course_fixture.h"

#include "app/data_module.h"
#include "database/table/odf_file.h"
#include "sample_course/course_instructions.h"

namespace kv::test {
namespace {

using SampleCourseInstructions = TCourseFixture;

// The data module names the table beside the scenes and leaves it closed;
// the course's own is an empty table it can open.
TEST_F(SampleCourseInstructions, TheDataModulesTableIsTheCoursesEmptyOne)
{
    ASSERT_TRUE(QFileInfo(File(course::InstructionsName)).isFile());
    TMainDataObj data(Folder());
    TODFObj& info = data.odfInfo();
    EXPECT_FALSE(info.Active());
    info.SetActive(true);
    ASSERT_TRUE(info.Active()) << info.LastError().toStdString();
    const TODFFile& table = *info.ODF();
    EXPECT_EQ(table.Reccount(), 0u);
    EXPECT_NE(table.GetStructOfName(u"Title"), nullptr);
    EXPECT_NE(table.GetStructOfName(u"Info"), nullptr);
}

}  // namespace
}  // namespace kv::test
