/*
 * Offers the choice of a period and turns each action of the operator into a signal, without
 * changing the selection itself. The new state comes back through showSelection, which sets the
 * checked segment, the visible controls and the dates. An empty date field holds noDay(), and that
 * one value ties together the placeholder, the clear buttons, dayOf and the calendar's opening
 * page. Dates set by the operator or by a clear button are announced through sayDays, while those
 * set by showSelection are kept silent.
 */
#include "ui/reports/views/ReportPeriodControls.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

namespace {
constexpr int kLabelMinWidth = 200;
}  // namespace

ReportPeriodControls::ReportPeriodControls(const TextLookup& texts, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("reportPeriodControls"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(buildSwitch(texts), 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch(1);
    m_back = new Button(QString(), Button::Variant::Secondary, Button::Size::Icon, this);
    m_back->setObjectName(QStringLiteral("reportBackButton"));
    m_back->setIconName(QStringLiteral("chevron-left"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("reportPeriodLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    // Labels up to this width leave the arrows where they are, so they do not shift under the
    // pointer while stepping through periods.
    m_label->setMinimumWidth(kLabelMinWidth);
    m_forward = new Button(QString(), Button::Variant::Secondary, Button::Size::Icon, this);
    m_forward->setObjectName(QStringLiteral("reportForwardButton"));
    m_forward->setIconName(QStringLiteral("chevron-right"));
    row->addWidget(m_back);
    row->addWidget(m_label);
    row->addWidget(m_forward);

    // The container has to exist before the day fields and clear buttons, which are created as its
    // children, and each clear button needs its field already made.
    m_days = new QWidget(this);
    auto* days = new QHBoxLayout(m_days);
    days->setContentsMargins(0, 0, 0, 0);
    days->setSpacing(6);
    m_firstDay = buildDayField("reportFirstDay");
    m_lastDay = buildDayField("reportLastDay");
    m_clearFirstDay = buildClearButton("clearFirstDay", m_firstDay);
    m_clearLastDay = buildClearButton("clearLastDay", m_lastDay);
    auto* dash = new QLabel(QStringLiteral("—"), m_days);
    setStyleProperty(dash, "role", QStringLiteral("muted"));
    days->addWidget(m_firstDay);
    days->addWidget(m_clearFirstDay);
    days->addSpacing(6);
    days->addWidget(dash);
    days->addSpacing(6);
    days->addWidget(m_lastDay);
    days->addWidget(m_clearLastDay);
    row->addWidget(m_days);
    row->addStretch(1);
    column->addLayout(row);

    connect(m_back, &Button::clicked, this, &ReportPeriodControls::backRequested);
    connect(m_forward, &Button::clicked, this, &ReportPeriodControls::forwardRequested);
}

QWidget* ReportPeriodControls::buildSwitch(const TextLookup& texts) {
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("reportPeriodSwitch"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    // A button group is exclusive by default, so one segment at a time is checked and clicking the
    // checked one does not uncheck it.
    auto* group = new QButtonGroup(box);
    const struct {
        ReportPeriodKind kind;
        const char16_t* key;
    } segments[] = {
        {ReportPeriodKind::Week, u"reports.week"},
        {ReportPeriodKind::Month, u"reports.month"},
        {ReportPeriodKind::Custom, u"reports.period"},
        {ReportPeriodKind::All, u"reports.allTime"},
    };
    for (const auto& segment : segments) {
        auto* button = new QPushButton(texts.text(QStringView(segment.key)), box);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        group->addButton(button);
        row->addWidget(button);
        // The kind's numeric value is the index, here, in kindButton and in showSelection, so the
        // values must fit the array's four slots.
        m_kinds[static_cast<int>(segment.kind)] = button;
        // The clicked signal comes from the operator, not from setChecked, so showSelection can
        // move the check without kindChosen being sent. Clicking the segment already checked does
        // send it again.
        connect(button, &QPushButton::clicked, this,
                [this, kind = segment.kind] { Q_EMIT kindChosen(kind); });
    }
    return box;
}

QDateEdit* ReportPeriodControls::buildDayField(const char* objectName) {
    auto* field = new QDateEdit(m_days);
    field->setObjectName(QString::fromLatin1(objectName));
    setStyleProperty(field, "mono", true);
    field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    field->setCalendarPopup(true);
    // The earliest date stands for "no day": the field then shows the placeholder.
    field->setMinimumDate(noDay());
    // Qt shows this text only while the date equals the minimum, so the minimum date and the value
    // for an empty field must remain the same.
    field->setSpecialValueText(QStringLiteral("__.__.____"));
    field->setDate(noDay());
    // The calendar widget exists only once the calendar popup is switched on, so this has to come
    // after setCalendarPopup.
    field->calendarWidget()->installEventFilter(this);
    // Connected after the initial setDate, so building a field announces nothing. sayDays reads
    // both fields, and m_lastDay is still null while the first one is being built.
    connect(field, &QDateEdit::dateChanged, this, &ReportPeriodControls::sayDays);
    return field;
}

Button* ReportPeriodControls::buildClearButton(const char* objectName, QDateEdit* field) {
    auto* clear = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, m_days);
    clear->setObjectName(QString::fromLatin1(objectName));
    clear->setIconName(QStringLiteral("close"));
    // Clearing goes through the field, so its dateChanged leads to sayDays just as an edit does. A
    // field that is already empty does not change and sends nothing.
    connect(clear, &Button::clicked, field, [field] { field->setDate(noDay()); });
    return clear;
}

std::optional<QDate> ReportPeriodControls::dayOf(const QDateEdit* field) const {
    // Since noDay() means empty, 01.01.2000 cannot be chosen as a real day: it comes back as no
    // value, while 05.12.2026 comes back as itself.
    return field->date() == noDay() ? std::nullopt : std::optional<QDate>(field->date());
}

void ReportPeriodControls::sayDays() {
    // Both days go out whichever one changed. With 01.12.2026 in the first field and the last one
    // empty, the signal carries that date and no value.
    Q_EMIT daysChosen(dayOf(m_firstDay), dayOf(m_lastDay));
}

void ReportPeriodControls::showSelection(const ReportSelection& selection, const QString& label,
                                         bool canStepForward, QDate today) {
    m_today = today;
    const ReportPeriodKind kind = selection.kind;
    // The exclusive group refuses to uncheck its current button, but checking the new one clears
    // the old, so the loop ends with the right segment whatever the order.
    for (int index = 0; index < static_cast<int>(m_kinds.size()); ++index) {
        m_kinds[index]->setChecked(index == static_cast<int>(kind));
    }
    const bool arrows = kind == ReportPeriodKind::Week || kind == ReportPeriodKind::Month;
    m_back->setVisible(arrows);
    m_forward->setVisible(arrows);
    m_forward->setEnabled(canStepForward);
    m_label->setVisible(kind != ReportPeriodKind::Custom);
    m_label->setText(label);
    m_days->setVisible(kind == ReportPeriodKind::Custom);
    {
        // Without the blockers each setDate could send daysChosen in the middle of the update, the
        // first of them pairing the new first day with the old last day.
        const QSignalBlocker blockFirst(m_firstDay);
        const QSignalBlocker blockLast(m_lastDay);
        m_firstDay->setDate(selection.firstDay.value_or(noDay()));
        m_lastDay->setDate(selection.lastDay.value_or(noDay()));
    }
    // The clear buttons follow the selection and not the fields, so after an edit they change only
    // with the next showSelection.
    m_clearFirstDay->setVisible(selection.firstDay.has_value());
    m_clearLastDay->setVisible(selection.lastDay.has_value());
}

bool ReportPeriodControls::eventFilter(QObject* watched, QEvent* event) {
    // An empty field's calendar would open at its placeholder year: it opens at today's month instead.
    if (event->type() == QEvent::Show) {
        for (QDateEdit* field : {m_firstDay, m_lastDay}) {
            // m_today is invalid until the first showSelection, and the calendar is then left as
            // it is. A field with a real day also keeps its own month.
            if (watched == field->calendarWidget() && field->date() == noDay() && m_today.isValid()) {
                // This turns the page without selecting a date, so the field stays empty until the
                // operator picks a day.
                field->calendarWidget()->setCurrentPage(m_today.year(), m_today.month());
            }
        }
    }
    // The show event is only observed and is passed on, so the calendar still handles it itself.
    return QFrame::eventFilter(watched, event);
}
