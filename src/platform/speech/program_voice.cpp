/*
 * Keeps one process-wide language tag, trimmed when set, that starts as "vi" and returns to it for
 * a blank tag.
 */
#include "platform/speech/program_voice.h"

namespace kv {
namespace {

QString& Voice()
{
    static QString voice = QStringLiteral("vi");
    return voice;
}

}  // namespace

QString ProgramVoice()
{
    return Voice();
}

void SetProgramVoice(const QString& language)
{
    const QString tag = language.trimmed();
    Voice() = tag.isEmpty() ? QStringLiteral("vi") : tag;
}

}  // namespace kv
