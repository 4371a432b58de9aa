#pragma once

#include <QLoggingCategory>
#include <QStringList>

namespace kv::test {

// The log lines of one category written while an object lives; other
// messages go on to the handler that was there before.
class TLogLines {
public:
    explicit TLogLines(const char* category) : category_(category)
    {
        Self() = this;
        previous_ = qInstallMessageHandler(&Handle);
    }
    ~TLogLines()
    {
        qInstallMessageHandler(previous_);
        Self() = nullptr;
    }
    TLogLines(const TLogLines&) = delete;
    TLogLines& operator=(const TLogLines&) = delete;

    const QStringList& Lines() const { return lines_; }

private:
    static TLogLines*& Self()
    {
        static TLogLines* self = nullptr;
        return self;
    }
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        TLogLines* self = Self();
        if (self && context.category && qstrcmp(context.category, self->category_) == 0)
            self->lines_.append(message);
        else if (self && self->previous_)
            self->previous_(type, context, message);
    }

    const char* category_;
    QtMessageHandler previous_ = nullptr;
    QStringList lines_;
};

}  // namespace kv::test
