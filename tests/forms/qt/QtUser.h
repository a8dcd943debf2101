// A user at the screen, for the Qt backend's tests: finds windows and
// widgets by their objectName and acts on them with QTest's mouse and
// keyboard events, as a person would (clicks that move the focus, typing,
// choosing from a dropped-down list).
#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QTableWidget;

namespace zv::test {

class TQtUser {
public:
    // The shown top-level window with that objectName, or null.
    static QWidget* Window(const char* Name);
    // The widget of that objectName inside Window; fails the test when absent.
    template <class T = QWidget> static T* Find(QWidget* Window, const char* Name) {
        T* W = Window ? Window->findChild<T*>(QString::fromLatin1(Name)) : nullptr;
        Missing(W, Name);
        return W;
    }

    // Makes Window the active window, as the window manager does when the
    // user clicks it, and waits until it is.
    static void Activate(QWidget* Window);
    static void Click(QWidget* Widget);
    // Opens the combo's list with a click and clicks the item with Text.
    static void Choose(QComboBox* Combo, const QString& Text);
    // Clicks the caption of row Row, or its check box.
    static void ClickRow(QTableWidget* List, int Row);
    static void ClickCheckBox(QTableWidget* List, int Row);
    // Clicks into the edit, selects its text and types Text over it.
    static void TypeOver(QWidget* Edit, const QString& Text);
    static void PressAlt(QWidget* Widget, char Letter);

    // Saves a picture of Window as Dir/File.
    static void Screenshot(QWidget* Window, const std::string& File);

    // Runs Modal (a call that shows a modal dialog, such as plugin_execute)
    // and plays Steps from its event loop, one step per turn of the loop, as
    // a user's separate actions are: what one step's action queued (a
    // form's release) is handled before the next step starts. A step that
    // fails fatally ends the script. Should the dialog still be open then, it
    // is closed, so the test does not hang.
    static void DuringModal(std::vector<std::function<void()>> Steps,
                            const std::function<void()>& Modal,
                            const char* DialogName = "PluginForm");
    // A step of DuringModal that waits: it is played again on later turns
    // of the loop (10 ms apart, for a minute at most) until Done holds, for
    // work that takes turns of its own, such as a run that shows progress.
    static std::function<void()> Until(std::function<bool()> Done);

private:
    static void Missing(const void* Widget, const char* Name);
};

} // namespace zv::test
