#pragma once

#include <QApplication>
#include <QWidget>

namespace kv::test {

// A shown window that the application counts as active, so that the
// keyboard finds it and its widgets can hold the focus.
inline void Activate(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
}

}  // namespace kv::test
