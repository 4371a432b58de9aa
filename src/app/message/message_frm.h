#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace kv {

// The kinds of message, each with its title and title-bar colour.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons a message may offer, as a set.
enum TMsgDlgBtn : uint8_t { mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8 };
using TMsgDlgButtons = uint8_t;

// Called with the pressed button's result: OK 1, Cancel 2, Yes 6, No 7.
using TInputCloseDialogProc = std::function<void(int modalResult)>;

// The program's own message box: laid over the window's work area, it dims
// what lies below and shows a titled white panel with one or two lines and
// its buttons. It never blocks; a button hides it and then calls the close
// procedure of the message it belongs to. Filling it does not show it: the
// window that owns it does.
class TESMessageFrm : public QWidget {
public:
    explicit TESMessageFrm(QWidget* parent);

    void MessageDialog(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons);
    void MessageDialog(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                       TInputCloseDialogProc closeProc);
    // The message with OK alone, as information, with nothing called on closing.
    void ShowMessage(const QString& message);

    static QString TypeTitle(TMsgDlgType type);
    static uint32_t TypeColor(TMsgDlgType type);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Dismiss(int modalResult);
    void PlacePanel();

    QWidget* FPanel;
    QLabel* FType;
    QLabel* FMessage;
    QLabel* FSubMessage;
    QWidget* FButtonStrip;
    QPushButton* FButtons[4];
    TInputCloseDialogProc FProc;
};

}  // namespace kv
