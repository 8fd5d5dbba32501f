/*
 * Shows a list of choices, narrowed by name if there is a field, and reports the key of the one
 * picked. setChoices() keeps the full list in m_choices; applyFilter() rebuilds the model and
 * m_shown together, so a row of the view leads through m_shown to its choice. A click, Enter and
 * pickCurrent() all end in pickRow(), which emits picked() and leaves the pop-up open.
 */
#include "ui/players/views/PickerPopup.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/core/views/Theme.h"
#include "ui/players/NameMatch.h"
#include "ui/players/views/PlayerLinePainting.h"

namespace {

// These roles carry a choice's detail and way-out flag from applyFilter() to the delegate.
constexpr int kDetailRole = Qt::UserRole + 1;
constexpr int kWayOutRole = Qt::UserRole + 2;

// A line of the picker, drawn as the suggestions draw theirs.
class PickerDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height must be the one applyFilter() multiplies by the number of lines, or the list
    // would be cut off or leave a gap.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), PickerPopup::kLineHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        paintPlayerLine(*painter, option,
                        {index.data(Qt::DisplayRole).toString(), index.data(kDetailRole).toString(),
                         index.data(kWayOutRole).toBool(), 24, 0});
    }
};

}  // namespace

PickerPopup::PickerPopup(QWidget* host, const QString& question, const QString& filterPlaceholder)
    : FloatingPopup(host) {
    // Replaces the name set by the base constructor, so style rules select this pop-up by the new
    // one.
    setObjectName(QStringLiteral("pickerPopup"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 10, 8, 8);
    column->setSpacing(6);
    m_question = new QLabel(question, this);
    m_question->setObjectName(QStringLiteral("pickerQuestion"));
    m_question->setWordWrap(true);
    column->addWidget(m_question);
    // Without a placeholder m_filter stays null, which the other methods test to learn whether
    // there is a field.
    if (!filterPlaceholder.isEmpty()) {
        m_filter = new QLineEdit(this);
        m_filter->setObjectName(QStringLiteral("pickerFilter"));
        m_filter->setPlaceholderText(filterPlaceholder);
        m_filter->installEventFilter(this);
        column->addWidget(m_filter);
        connect(m_filter, &QLineEdit::textChanged, this, &PickerPopup::applyFilter);
    }

    m_model = new QStandardItemModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("pickerLines"));
    setStyleProperty(m_list, "flat", true);
    m_list->setModel(m_model);
    // A view does not own its delegate; the list is made its parent so that it is deleted along
    // with it.
    m_list->setItemDelegate(new PickerDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With a field the list never takes the focus, so after a click on a line typing still goes to
    // the field.
    m_list->setFocusPolicy(m_filter ? Qt::NoFocus : Qt::TabFocus);
    m_list->setCursor(Qt::PointingHandCursor);
    m_list->installEventFilter(this);
    column->addWidget(m_list);
    setMinimumWidth(280);
    setMaximumWidth(420);

    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { pickRow(index.row()); });
}

void PickerPopup::setChoices(std::vector<Choice> choices) {
    m_choices = std::move(choices);
    // The positions in m_shown belong to the previous choices until this call rebuilds them.
    applyFilter();
}

void PickerPopup::applyFilter() {
    const QString typed = m_filter ? m_filter->text() : QString();
    // Judged on the normalized text: if nothing is left after normalizing, nothing counts as typed
    // and the way out stays on show.
    const bool narrowing = !normalizedPersonName(typed).isEmpty();
    m_shown.clear();
    m_model->clear();
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        const Choice& choice = m_choices[i];
        const bool shown = choice.isWayOut ? !narrowing : nameContainsTyped(choice.title, typed);
        if (!shown) {
            continue;
        }
        m_shown.push_back(i);
        auto* item = new QStandardItem(choice.title);
        item->setData(choice.detail, kDetailRole);
        item->setData(choice.isWayOut, kWayOutRole);
        m_model->appendRow(item);
    }
    // Clearing the model dropped the current line, so the first one is made current again and
    // Enter has something to pick.
    if (m_model->rowCount() > 0) {
        m_list->setCurrentIndex(m_model->index(0, 0));
    }
    // An empty result keeps the height of one line. Three lines take 3 * 38 = 114 pixels, ten are
    // capped at 228 and scroll; the frame is added on top.
    const int lines = std::max(1, m_model->rowCount());
    m_list->setFixedHeight(std::min(kMaxListHeight, lines * kLineHeight) + 2 * m_list->frameWidth());
    adjustSize();
    // The new height may no longer fit under the anchor, or may fit again. Before showUnder() has
    // set an anchor this does nothing.
    reposition();
}

void PickerPopup::focusInput() {
    if (m_filter) {
        m_filter->setFocus(Qt::PopupFocusReason);
    } else {
        m_list->setFocus(Qt::PopupFocusReason);
    }
}

QStringList PickerPopup::shownKeys() const {
    QStringList keys;
    for (const std::size_t position : m_shown) {
        keys << m_choices[position].key;
    }
    return keys;
}

QString PickerPopup::currentKey() const {
    const int row = m_list->currentIndex().row();
    return row >= 0 && row < static_cast<int>(m_shown.size())
               ? m_choices[m_shown[static_cast<std::size_t>(row)]].key
               : QString();
}

void PickerPopup::pickCurrent() {
    pickRow(m_list->currentIndex().row());
}

void PickerPopup::moveCurrent(int step) {
    const int count = m_model->rowCount();
    if (count == 0) {
        return;
    }
    // The row is -1 when no line is current; either key then goes to the first line. At both ends
    // the move stops instead of wrapping round.
    const int row = m_list->currentIndex().row();
    const int next = row < 0 ? 0 : std::clamp(row + step, 0, count - 1);
    m_list->setCurrentIndex(m_model->index(next, 0));
}

void PickerPopup::pickRow(int row) {
    // Also turns away the -1 that pickCurrent() passes when no line is current.
    if (row >= 0 && row < static_cast<int>(m_shown.size())) {
        Q_EMIT picked(m_choices[m_shown[static_cast<std::size_t>(row)]].key);
    }
}

bool PickerPopup::eventFilter(QObject* watched, QEvent* event) {
    // While the pop-up is visible, the base class's application-wide filter brings keys here
    // before the widget's own filter does. Returning true ends the event there, so one press moves
    // the line once.
    if ((watched == m_filter || watched == m_list) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            moveCurrent(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pickCurrent();
            return true;
        }
    }
    // The base class must get the rest: its watch for presses outside runs through this same
    // method.
    return FloatingPopup::eventFilter(watched, event);
}
