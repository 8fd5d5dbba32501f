/*
 * Lays out a settings card as a header line above one content widget, and gives its owner helpers
 * that add controls to either part. A user's action goes out through the callback handed to the
 * helper. The stored state comes back through showSwitched() and showChecked(), which block the
 * control's signals while they set it. The card keeps no setting of its own.
 */
#include "ui/settings/views/SettingsCard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/core/views/Theme.h"
#include "ui/core/views/ToggleSwitch.h"
#include "ui/settings/views/VolumeRow.h"

SettingsCard::SettingsCard(const QString& title, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("settingsCard"));
    setStyleProperty(this, "card", QStringLiteral("true"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 18, 22, 20);
    column->setSpacing(14);

    m_header = new QHBoxLayout;
    m_header->setSpacing(10);
    m_title = new QLabel(title.toUpper(), this);
    m_title->setObjectName(QStringLiteral("settingsCardTitle"));
    m_header->addWidget(m_title);
    // The stretch goes in before any switch, so whatever addSwitch() appends later is pushed to
    // the right edge.
    m_header->addStretch(1);
    column->addLayout(m_header);

    // A widget of its own, not just a layout, so that one setVisible() call hides all the content
    // and leaves the header in place.
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("settingsCardContent"));
    m_body = new QVBoxLayout(m_content);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(12);
    column->addWidget(m_content);
}

// Gives the upper-case text on the label, not the string passed to the constructor.
QString SettingsCard::title() const {
    return m_title->text();
}

// The card has fields for one label and one switch, so call this at most once per card.
ToggleSwitch* SettingsCard::addSwitch(const QString& label, std::function<void(bool)> set) {
    m_switchLabel = new QLabel(label, this);
    m_switchLabel->setObjectName(QStringLiteral("settingsSwitchLabel"));
    // The label is part of the switch, as a check box's label is part of the box.
    m_switchLabel->setCursor(Qt::PointingHandCursor);
    m_switchLabel->installEventFilter(this);
    m_switch = new ToggleSwitch(this);
    m_switch->setAccessibleName(label);
    m_header->addWidget(m_switchLabel);
    m_header->addWidget(m_switch);
    connect(m_switch, &ToggleSwitch::clicked, this, [set = std::move(set)](bool on) { set(on); });
    return m_switch;
}

QCheckBox* SettingsCard::addCheckBox(const QString& label, std::function<void()> toggle) {
    auto* box = new QCheckBox(label, m_content);
    box->setCursor(Qt::PointingHandCursor);
    // QCheckBox emits clicked for a user's click but not for setChecked(), so showing a stored
    // value can't run the operation again.
    connect(box, &QCheckBox::clicked, this, [toggle = std::move(toggle)] { toggle(); });
    // As wide as box and label: the row beside them is not part of the control.
    m_body->addWidget(box, 0, Qt::AlignLeft);
    return box;
}

void SettingsCard::showChecked(QCheckBox* box, bool checked) {
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

// On a card without a switch, `on` still decides whether the content shows.
void SettingsCard::showSwitched(bool on) {
    if (m_switch != nullptr) {
        const QSignalBlocker quiet(m_switch);
        m_switch->setChecked(on);
    }
    m_content->setVisible(on);
}

VolumeRow* SettingsCard::addVolumeRow(const QString& label, std::function<void(double)> set) {
    auto* row = new VolumeRow(label, m_content);
    connect(row, &VolumeRow::volumeChosen, this, [set = std::move(set)](double volume) { set(volume); });
    m_body->addWidget(row);
    // A little air between the slider and the check boxes under it.
    m_body->addSpacing(2);
    return row;
}

// Turns a left-button release on the switch's label into a click on the switch, so both take the
// same path to the `set` callback. Other events go on to QFrame.
bool SettingsCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_switchLabel && m_switch != nullptr && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_switch->click();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
