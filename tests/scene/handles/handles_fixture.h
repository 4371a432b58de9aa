#pragma once

#include "scene/handles/object_manager.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::test {

// A handle table over a data folder of its own, which lies one level below
// the test's folder, so that a name climbing out has somewhere to land.
class HandlesTest : public ::testing::Test {
protected:
    HandlesTest() : data(root.filePath("Data")), handles(data)
    {
        QDir().mkpath(data);
        handles.OnLog = [this](QObject*, const QString& message) { log.append(message); };
    }

    QString InData(const QString& name) const { return data + u'/' + name; }

    void Put(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(InData(name)).path());
        QFile file(InData(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray Contents(const QString& name) const
    {
        QFile file(InData(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir root;
    QString data;
    TDGObjectManager handles;
    QStringList log;
};

}  // namespace kv::test
