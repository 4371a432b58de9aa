#include "app/start_up.h"

#include "app/install/installed_files.h"
#include "app/main_window.h"
#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/structured_elements.h"
#include "canvas/equation/kinds/text_elements.h"
#include "canvas/symbols/symbol_table.h"
#include "documents/register_document_objects.h"
#include "exercises/objects/register_exercise_objects.h"
#include "objects/interactive/register_interactive_objects.h"
#include "objects/motion/register_motion_objects.h"
#include "platform/speech/program_voice.h"
#include "scene/scene/register_scene_objects.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <cstdio>

namespace kv {

void RegisterProgramKinds(TObjectRegistry& registry)
{
    registerSceneObjects(registry);
    registerInteractiveObjects(registry);
    registerMotionObjects(registry);
    registerDocumentObjects(registry);
    registerExerciseObjects(registry);
    RegisterTextElements(EquationFactory());
    RegisterStructuredEquationItems(EquationFactory());
}

std::optional<TMainFrm::TDataIdentity> ReadDataIdentity(const QSettings& settings, int grade)
{
    bool idOk = false, valueOk = false;
    const int32_t id = settings.value(QStringLiteral("DataIdentity/QueryId")).toInt(&idOk);
    const int32_t value = settings.value(QStringLiteral("DataIdentity/Grade%1").arg(grade)).toInt(&valueOk);
    if (!idOk || !valueOk)
        return std::nullopt;
    return TMainFrm::TDataIdentity{id, value};
}

TKavotiProgram::TKavotiProgram(const QString& courseFolder) : FData(courseFolder), FMixer(TClock::System())
{
    // An installed program's symbol table is with its other files, not beside it.
    if (const QString installed = InstalledFilesFolder(); !installed.isEmpty())
        SetSymbolsFileName(installed + QStringLiteral("Symbols.oda"));
    FData.DataModuleCreate();
    // Without a device sounds keep their time on the clock, so scenes that
    // wait for the end of a sound go on: the course plays, silent.
    if (!FMixer.OpenDevice())
        std::fprintf(stderr, "Kavoti5: no sound output device; sounds play silently\n");
    RegisterProgramKinds(FRegistry);
    FWindow = std::make_unique<TMainFrm>(FData, FMixer, FEngine, FRegistry, TClock::System(), &FDisplaySleep);
    // The identity a course must answer is the installer's to set; the
    // program holds no secret of its own.
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kavoti5"),
                             QStringLiteral("Kavoti5"));
    FWindow->SetDataIdentity(ReadDataIdentity(settings, AppGrade));
    SetProgramVoice(settings.value(QStringLiteral("Speech/Voice")).toString());
}

// The window goes first: its player and scenes use the mixer to the end.
TKavotiProgram::~TKavotiProgram() = default;

void TKavotiProgram::Start()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        FWindow->setGeometry(screen->geometry());
    FWindow->showFullScreen();
    // A moment for the window to be shown at its size before the splash is
    // laid out in it.
    QTimer::singleShot(TMainFrm::SplashDelayMs, FWindow.get(), [this] { FWindow->StartSplash(); });
}

}  // namespace kv
