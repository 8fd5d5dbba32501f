/*
 * Turns typed text or a picked suggestion into a player on the roster. Typing or focusing the
 * field sets m_engaged and searches the database; Enter and the button go through addTypedName(),
 * which adds the name, links it to one known player or opens the chooser. Each successful path
 * ends in finishAdding(), which resets the field. m_engaged and m_registrationClosed together
 * decide whether suggestions are looked up at all.
 */
#include "ui/players/views/PlayerNameEntry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "ui/club/DatabaseStore.h"
#include "ui/core/views/Button.h"
#include "ui/game/PlayersStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/players/NameMatch.h"
#include "ui/players/PlayerSuggestions.h"
#include "ui/players/views/PickerPopup.h"
#include "ui/players/views/SuggestionList.h"

PlayerNameEntry::PlayerNameEntry(const AppContext& context, QWidget* popupHost, QWidget* parent)
    : QWidget(parent), m_context(context), m_popupHost(popupHost) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("playerNameInput"));
    m_field->setPlaceholderText(context.texts->text(u"players.namePlaceholder"));
    // The filter lets eventFilter() see the field's focus and its Escape and Down keys before the
    // field does.
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);
    m_add = new Button(context.texts->text(u"players.addPlayer"), Button::Variant::Primary,
                       Button::Size::Medium, this);
    m_add->setIconName(QStringLiteral("user-plus"));
    row->addWidget(m_add);

    m_suggestions = new SuggestionList(popupHost, context.texts->text(u"database.selectFromDb"));
    m_suggestions->addOwnWidget(m_field);

    // Spaces alone do not count as a name, so they leave the button disabled. The first call below
    // sets the state for the empty field, before any textChanged arrives.
    const auto updateAdd = [this] {
        m_add->setEnabled(!m_registrationClosed && !m_field->text().trimmed().isEmpty());
    };
    updateAdd();
    connect(m_field, &QLineEdit::textChanged, this, updateAdd);
    // textEdited comes only from the user's own editing, so the clear() in finishAdding() updates
    // the button through textChanged without engaging the drop-down again.
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        m_engaged = true;
        refreshSuggestions();
    });
    connect(m_field, &QLineEdit::returnPressed, this, &PlayerNameEntry::addTypedName);
    connect(m_add, &Button::clicked, this, &PlayerNameEntry::addTypedName);
    connect(m_suggestions, &SuggestionList::picked, this, &PlayerNameEntry::addFromDatabase);
    connect(m_suggestions, &SuggestionList::pressedOutside, this, &PlayerNameEntry::dismissSuggestions);
    connect(m_suggestions, &SuggestionList::escapePressed, this, [this] {
        dismissSuggestions();
        m_field->setFocus(Qt::OtherFocusReason);
    });
    connect(m_suggestions, &SuggestionList::leftUpwards, this,
            [this] { m_field->setFocus(Qt::OtherFocusReason); });
}

bool PlayerNameEntry::suggestionsShown() const {
    return m_suggestions->isVisible();
}

// An open chooser is closed too, as its answer could no longer be used. The text stays in the
// field, so reopening enables the button at once if a name is still there.
void PlayerNameEntry::setRegistrationClosed(bool closed) {
    m_registrationClosed = closed;
    if (closed) {
        closeChooser();
    }
    m_field->setEnabled(!closed);
    m_add->setEnabled(!closed && !m_field->text().trimmed().isEmpty());
    refreshSuggestions();
}

void PlayerNameEntry::refreshSuggestions() {
    const QString typed = m_field->text().trimmed();
    std::vector<DbPlayer> offered;
    // The database is searched only for an engaged, open field with some text; otherwise the list
    // stays empty and showsSuggestions() decides with a count of 0.
    if (m_engaged && !m_registrationClosed && !typed.isEmpty()) {
        offered =
            offerableDbPlayers(m_context.database->searchPlayers(typed), m_context.players->state().players);
    }
    if (!showsSuggestions(typed, m_engaged, m_registrationClosed, offered.size())) {
        m_suggestions->hide();
        return;
    }
    m_suggestions->setPlayers(offered);
    m_suggestions->setFixedWidth(m_field->width());
    m_suggestions->showUnder(m_field);
}

// The number of matches picks the path: none adds the bare name, one adds that player linked, two
// or more ask. Enter reaches this even while the button is disabled, hence the check for an empty
// name here.
void PlayerNameEntry::addTypedName() {
    const QString name = m_field->text().trimmed();
    if (name.isEmpty() || m_registrationClosed) {
        return;
    }
    // A name the club knows links to its player, as if picked from the suggestions.
    const std::vector<DbPlayer> named =
        databasePlayersNamed(name, m_context.database->state().dbPlayers, m_context.players->state().players);
    if (named.size() == 1) {
        addFromDatabase(named.front());
        return;
    }
    if (named.size() > 1) {
        askWhichPlayer(name, named);
        return;
    }
    m_context.players->addPlayer(name);
    finishAdding();
}

// Several regulars bear the typed name: the operator says which, or that it is somebody new.
void PlayerNameEntry::askWhichPlayer(const QString& name, const std::vector<DbPlayer>& named) {
    dismissSuggestions();
    closeChooser();
    std::vector<PickerPopup::Choice> choices;
    for (const DbPlayer& player : named) {
        QStringList detail;
        // Blank parts are skipped, so a player with only a nickname shows it without a separator.
        for (const QString& part : {player.nickname, player.phone}) {
            if (!part.trimmed().isEmpty()) {
                detail << part.trimmed();
            }
        }
        choices.push_back({player.id, player.name, detail.join(QStringLiteral(" · ")), false});
    }
    // The empty key stands for somebody new: it is looked up among the ids below, and finding no
    // match there adds the typed name unlinked.
    choices.push_back({QString(), m_context.texts->text(u"players.nameMatchNew"), QString(), true});
    m_chooser = new PickerPopup(m_popupHost, m_context.texts->text(u"players.nameMatchTitle").arg(name));
    m_chooser->setChoices(std::move(choices));
    m_chooser->addOwnWidget(m_field);
    // The lambda holds its own copies of the name and the matches, because the answer comes after
    // addTypedName() has returned and its locals are gone.
    connect(m_chooser, &PickerPopup::picked, this, [this, name, named](const QString& key) {
        closeChooser();
        const auto chosen =
            std::find_if(named.begin(), named.end(), [&](const DbPlayer& p) { return p.id == key; });
        if (chosen != named.end()) {
            addFromDatabase(*chosen);
        } else if (!m_registrationClosed) {
            m_context.players->addPlayer(name);
            finishAdding();
        }
    });
    const auto cancel = [this] {
        closeChooser();
        m_field->setFocus(Qt::OtherFocusReason);
    };
    connect(m_chooser, &PickerPopup::escapePressed, this, cancel);
    connect(m_chooser, &PickerPopup::pressedOutside, this, cancel);
    m_chooser->setFixedWidth(std::max(m_field->width(), m_chooser->minimumWidth()));
    m_chooser->showUnder(m_field);
    m_chooser->focusInput();
}

// The chooser may be closing from within its own signal, and the picked handler still reads `key`
// afterwards, so it is deleted later rather than at once. Clearing the pointer makes nameChooser()
// report null immediately.
void PlayerNameEntry::closeChooser() {
    if (m_chooser) {
        m_chooser->hide();
        m_chooser->deleteLater();
        m_chooser = nullptr;
    }
}

void PlayerNameEntry::addFromDatabase(const DbPlayer& player) {
    if (m_registrationClosed) {
        return;
    }
    // The roster may have gained this player since the list was built; then nobody is added twice,
    // yet the field is still reset.
    if (!isOnRoster(player.id, m_context.players->state().players)) {
        m_context.players->addPlayer(player.name, player.id);
    }
    finishAdding();
}

// The field is cleared before it takes the focus: a FocusIn engages it and refreshes the
// suggestions, which must then find no text to search for.
void PlayerNameEntry::finishAdding() {
    m_field->clear();
    dismissSuggestions();
    m_field->setFocus(Qt::OtherFocusReason);
}

void PlayerNameEntry::dismissSuggestions() {
    m_engaged = false;
    m_suggestions->hide();
}

bool PlayerNameEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field) {
        if (event->type() == QEvent::FocusIn) {
            m_engaged = true;
            refreshSuggestions();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Returning true consumes the key, so this Escape closes only the drop-down and goes
            // no further. While the drop-down is hidden, both keys take their usual way.
            if (key == Qt::Key_Escape && suggestionsShown()) {
                dismissSuggestions();
                return true;
            }
            if (key == Qt::Key_Down && suggestionsShown()) {
                m_suggestions->focusFirstLine();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
