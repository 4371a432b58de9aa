#pragma once

#include <QLocale>

namespace kv::test {

// The user's locale for the life of an object, as a desktop set to it would
// give; the one before comes back afterwards.
class TUserLocale {
public:
    explicit TUserLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~TUserLocale() { QLocale::setDefault(previous_); }
    TUserLocale(const TUserLocale&) = delete;
    TUserLocale& operator=(const TUserLocale&) = delete;

private:
    QLocale previous_;
};

}  // namespace kv::test
