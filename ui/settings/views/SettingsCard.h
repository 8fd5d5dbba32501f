#pragma once

#include <QFrame>
#include <QString>
#include <functional>

class QHBoxLayout;
class QCheckBox;
class QLabel;
class QVBoxLayout;
class ToggleSwitch;
class VolumeRow;

// A card of the settings screen: a header line with the upper-case title at the left and, for the cards
// that can be switched off, a labelled switch at the right; the content below.
class SettingsCard : public QFrame {
    Q_OBJECT

public:
    SettingsCard(const QString& title, QWidget* parent = nullptr);

    // Adds the header's switch after `label`; a click calls `set` with the new state. The owner shows the
    // stored state with showSwitched().
    ToggleSwitch* addSwitch(const QString& label, std::function<void(bool)> set);
    // Shows the stored state in the header's switch; the content shows only while it is on.
    void showSwitched(bool on);
    // Adds a volume row to the content; moving its slider calls `set`.
    VolumeRow* addVolumeRow(const QString& label, std::function<void(double)> set);

    // Adds a check box to the content; a click on box or label calls `toggle` (the store's operation), and
    // the owner shows the stored value in it.
    QCheckBox* addCheckBox(const QString& label, std::function<void()> toggle);
    // Shows a stored flag without calling the box's operation.
    static void showChecked(QCheckBox* box, bool checked);

    QString title() const;
    // Where the content goes; the widgets in it are children of content().
    QVBoxLayout* body() const { return m_body; }
    QWidget* content() const { return m_content; }
    ToggleSwitch* headerSwitch() const { return m_switch; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHBoxLayout* m_header = nullptr;
    QLabel* m_switchLabel = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_body = nullptr;
    ToggleSwitch* m_switch = nullptr;
};
