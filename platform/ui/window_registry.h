#pragma once
// Windows a module offers by their form name ("F_OrdemCompra"), for the windows no menu reaches: the
// module registers a factory per name and the host asks for a window by that name.
#include <QString>
#include <QStringList>
#include <functional>

namespace ui {

class Form;

void registerWindow(const QString& formName, std::function<Form*()> factory);
// A new window of that name (the caller owns it); nullptr when none is registered.
Form* createWindow(const QString& formName);
QStringList registeredWindows();

}  // namespace ui
