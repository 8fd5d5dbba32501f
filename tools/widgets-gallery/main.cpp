// Renders the shared widgets and the theme to PNG files for a visual check:
//   widgets-gallery OUTPUT_FOLDER [ACCENT]
// Files: buttons.png, theme.png, modal.png, icons.png (each 1280x800).

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>

#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/Modal.h"
#include "ui/core/views/Theme.h"

namespace {

// Builds sample pages from the shared widgets, filled with fixed texts, and writes each as a PNG
// of this size. Small helpers make labels, cards and pills whose look is chosen by dynamic
// properties and object names, larger ones assemble them into cards and whole pages, and `save`
// shows a page and grabs it. `main` needs the application object and the applied theme before the
// first page is built. Widgets are mostly created without a parent and pass to their page when its
// layout takes them; the finished page belongs to a `unique_ptr`.
const QSize kCanvas(1280, 800);

// With no role the property is left unset, so the label has no role for a style rule to match. The
// role is converted as Latin-1, so keep these ids plain ASCII.
QLabel* label(const QString& text, const char* role = nullptr, QWidget* parent = nullptr) {
    auto* l = new QLabel(text, parent);
    if (role) {
        l->setProperty("role", QString::fromLatin1(role));
    }
    return l;
}

// The property holds text, not a bool: "true" for an ordinary card, "strong" for the prize pool.
// It is set before the frame is first shown; a style sheet does not by itself pick up a property
// changed after the widget has been styled.
QFrame* card(QWidget* parent = nullptr, const char* kind = "true") {
    auto* frame = new QFrame(parent);
    frame->setProperty("card", QString::fromLatin1(kind));
    return frame;
}

// The colour is a name stored in the property, not a colour value; the pill keeps the width its
// text asks for when a layout has room.
QLabel* pill(const QString& text, const char* colour) {
    auto* l = new QLabel(text);
    l->setProperty("pill", QString::fromLatin1(colour));
    return l;
}

// Sets the canvas size itself, so callers need not size their page. A failed write is reported on
// stderr and returned as false, leaving the caller to go on with the other pictures.
bool save(QWidget& widget, const QString& folder, const QString& name) {
    widget.resize(kCanvas);
    widget.show();
    // Showing and laying out a widget posts further events, and handling those can post more.
    // Several passes let nested layouts settle before the grab.
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
    const QString path = QDir(folder).filePath(name);
    // The image format follows from the file name's extension, so `name` must end in one Qt can
    // write.
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Lays out every combination of the listed variants and sizes, enabled and disabled, then a row of
// clock controls. The `QFrame` is handed back as a plain `QWidget` so that `main` can treat all
// pages alike.
std::unique_ptr<QWidget> buttonsScene() {
    auto root = std::make_unique<QFrame>();
    root->setObjectName(QStringLiteral("mainArea"));
    auto* column = new QVBoxLayout(root.get());
    column->setContentsMargins(40, 32, 40, 32);
    column->setSpacing(18);
    column->addWidget(label(QStringLiteral("Buttons"), "title"));

    const QList<Button::Variant> variants{Button::Variant::Primary, Button::Variant::Secondary,
                                          Button::Variant::Ghost, Button::Variant::Danger};
    const QList<Button::Size> sizes{Button::Size::Small, Button::Size::Medium, Button::Size::Large,
                                    Button::Size::Icon};
    // Matched to `variants` by position: the icon at index v goes on the variant at index v, so
    // both lists must keep the same length and order.
    const QStringList icons{QStringLiteral("plus"), QStringLiteral("download"), QStringLiteral("trash"),
                            QStringLiteral("stop")};
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(16);
    for (int enabled = 1; enabled >= 0; --enabled) {
        for (int v = 0; v < variants.size(); ++v) {
            // Enabled variants fill rows 0 to 3 and disabled ones rows 4 to 7. Disabled Ghost, for
            // instance, has v = 2 and lands in row (1 - 0) * 4 + 2 = 6.
            const int row = (1 - enabled) * variants.size() + v;
            grid->addWidget(
                label(Button::variantId(variants[v]) + (enabled ? QString() : QStringLiteral(" (disabled)")),
                      "muted"),
                row, 0);
            for (int s = 0; s < sizes.size(); ++s) {
                const bool iconOnly = sizes[s] == Button::Size::Icon;
                // The icon size gets an empty text, so only its picture shows; the other sizes
                // carry text and icon together.
                auto* b = new Button(iconOnly ? QString() : QStringLiteral("Добавить игрока"), variants[v],
                                     sizes[s]);
                b->setIconName(icons[v]);
                b->setEnabled(enabled);
                // Column 0 holds the variant's name, so sizes start at column 1. The alignment
                // keeps each button at its own size; without it the button could be stretched to
                // fill the cell.
                grid->addWidget(b, row, s + 1, Qt::AlignLeft | Qt::AlignVCenter);
            }
            auto* plain = new Button(QStringLiteral("Text only"), variants[v], Button::Size::Medium);
            plain->setEnabled(enabled);
            // The text-only button comes after the four sizes, in column 5.
            grid->addWidget(plain, row, sizes.size() + 1, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // Column 6 is empty and takes all the spare width, which keeps the buttons packed to the left.
    grid->setColumnStretch(sizes.size() + 2, 1);
    column->addLayout(grid);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(16);
    controls->addStretch();
    auto* prev = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon);
    prev->setIconName(QStringLiteral("skip-back"));
    // One disabled control is kept in the row, to show that state beside active ones.
    prev->setEnabled(false);
    auto* start = new Button(QStringLiteral("Старт"), Button::Variant::Primary, Button::Size::Large);
    start->setIconName(QStringLiteral("play"));
    start->setGlow(true);
    start->setMinimumWidth(200);
    auto* pause = new Button(QStringLiteral("Пауза"), Button::Variant::Secondary, Button::Size::Large);
    pause->setIconName(QStringLiteral("pause"));
    pause->setMinimumWidth(200);
    auto* next = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon);
    next->setIconName(QStringLiteral("skip-forward"));
    auto* separator = new QFrame;
    separator->setProperty("separator", true);
    separator->setFixedSize(1, 32);
    auto* reset = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon);
    reset->setIconName(QStringLiteral("reset"));
    // The list type is spelled out because the pointers are of two classes, `Button` and `QFrame`,
    // and a bare braced list could not settle on a common one. The order here is the order on
    // screen.
    for (QWidget* w : std::initializer_list<QWidget*>{prev, start, pause, next, separator, reset}) {
        controls->addWidget(w);
    }
    // Together with the stretch before the first control, this centres the row.
    controls->addStretch();
    column->addSpacing(24);
    column->addWidget(label(QStringLiteral("Clock controls"), "section"));
    column->addLayout(controls);
    column->addStretch();
    return root;
}

// A fixed 240 pixels wide, so the rest of the window gets whatever remains. The entries are plain
// buttons with nothing connected; the active one is decided by constants in the code.
QFrame* sidebar() {
    auto* side = new QFrame;
    side->setObjectName(QStringLiteral("sidebar"));
    side->setFixedWidth(240);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(16, 20, 16, 16);
    column->setSpacing(6);

    auto* brand = new QHBoxLayout;
    auto* logo = new QLabel;
    logo->setPixmap(appLogoPixmap(QSize(40, 40)));
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Blindclock"));
    title->setObjectName(QStringLiteral("brandTitle"));
    auto* subtitle = new QLabel(QStringLiteral("TOURNAMENT SUITE"));
    subtitle->setObjectName(QStringLiteral("brandSubtitle"));
    names->addWidget(title);
    names->addWidget(subtitle);
    brand->addWidget(logo);
    brand->addSpacing(6);
    brand->addLayout(names, 1);
    column->addLayout(brand);
    column->addSpacing(16);

    auto* mode = new QFrame;
    mode->setObjectName(QStringLiteral("modeSwitch"));
    auto* modeRow = new QHBoxLayout(mode);
    modeRow->setContentsMargins(3, 3, 3, 3);
    modeRow->setSpacing(3);
    // Both options are ordinary buttons, and which one looks chosen depends on the `active`
    // property alone, so exactly one pair should carry true.
    for (const auto& [text, active] :
         {std::pair{QStringLiteral("Турнир"), true}, std::pair{QStringLiteral("Кеш"), false}}) {
        auto* option = new QPushButton(text);
        option->setProperty("modeOption", true);
        option->setProperty("active", active);
        modeRow->addWidget(option);
    }
    column->addWidget(mode);
    column->addSpacing(14);

    const QList<std::pair<QString, QString>> tabs{{QStringLiteral("clock"), QStringLiteral("Таймер")},
                                                  {QStringLiteral("layers"), QStringLiteral("Турнир")},
                                                  {QStringLiteral("users"), QStringLiteral("Игроки")},
                                                  {QStringLiteral("trophy"), QStringLiteral("Призы")},
                                                  {QStringLiteral("history"), QStringLiteral("История")},
                                                  {QStringLiteral("database"), QStringLiteral("База")},
                                                  {QStringLiteral("users"), QStringLiteral("Персонал")},
                                                  {QStringLiteral("document"), QStringLiteral("Отчёт")},
                                                  {QStringLiteral("gear"), QStringLiteral("Настройки")}};
    for (int i = 0; i < tabs.size(); ++i) {
        auto* nav = new QPushButton(tabs[i].second);
        nav->setProperty("nav", true);
        // Index 2 is the players tab, in agreement with the title `dummyWindow` puts on the page.
        // Moving entries in `tabs` means changing this index here and in the icon line below.
        nav->setProperty("active", i == 2);
        // The icon is a picture coloured in code, so the active state has to be applied to it
        // separately from the property that marks the button.
        nav->setIcon(tintedIcon(tabs[i].first, i == 2 ? Palette::greenSoft : Palette::textSecondary));
        nav->setIconSize(QSize(18, 18));
        column->addWidget(nav);
    }
    // Takes up the spare height, so the keyboard hints sit at the bottom.
    column->addStretch();
    for (const QString& hint : {QStringLiteral("SPACE — СТАРТ/ПАУЗА"), QStringLiteral("СТРЕЛКИ — УРОВНИ")}) {
        auto* l = new QLabel(hint);
        l->setObjectName(QStringLiteral("keyboardHint"));
        column->addWidget(l);
    }
    return side;
}

// Shows a row of pills above a table with a handful of players, so pill colours, header, cells and
// a selected row can be seen together.
QFrame* rosterCard() {
    auto* frame = card();
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->addWidget(label(QStringLiteral("Игроки"), "section"));
    header->addStretch();
    header->addWidget(pill(QStringLiteral("● В ЭФИРЕ"), "green"));
    header->addWidget(pill(QStringLiteral("Пауза"), "grey"));
    header->addWidget(pill(QStringLiteral("ПЕРЕРЫВ"), "amber"));
    header->addWidget(pill(QStringLiteral("Рег. закрыта"), "blue"));
    header->addWidget(pill(QStringLiteral("R 2"), "accent"));
    column->addLayout(header);

    // The model is given the frame as its parent because a view does not take ownership of its
    // model; without a parent it would leak.
    auto* model = new QStandardItemModel(0, 4, frame);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("Имя"), QStringLiteral("Ребаи"), QStringLiteral("Долг")});
    const QStringList names{QStringLiteral("Олег Петренко"), QStringLiteral("Марина"),
                            QStringLiteral("Игрок 3"), QStringLiteral("Андрей К."), QStringLiteral("Сергей")};
    for (int i = 0; i < names.size(); ++i) {
        // The model owns the items added to it. The rebuy column cycles through 0, 1, 2, 0, 1 for
        // the five names, and the debt is the same text in each row.
        model->appendRow({new QStandardItem(QString::number(i + 1)), new QStandardItem(names[i]),
                          new QStandardItem(QString::number(i % 3)),
                          new QStandardItem(QStringLiteral("200 $"))});
    }
    auto* table = new QTableView;
    table->setModel(model);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    // Column widths and the selection below refer to the model's columns and rows, so they come
    // after `setModel`.
    table->setColumnWidth(1, 220);
    table->setShowGrid(false);
    table->setProperty("flat", true);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Selects the second row, so the picture shows the selection colours next to unselected rows.
    table->selectRow(1);
    column->addWidget(table, 1);
    return frame;
}

// A grid of two columns: the heading spans both in row 0, captions are in rows 1 and 3 and their
// fields directly below in rows 2 and 4. Row 5 holds the checkbox and a field without a caption.
QFrame* formCard() {
    auto* frame = card();
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(20, 18, 20, 18);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    grid->addWidget(label(QStringLiteral("Настройки турнира"), "section"), 0, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("Название"), "label"), 1, 0);
    grid->addWidget(label(QStringLiteral("Бай-ин"), "label"), 1, 1);
    auto* name = new QLineEdit(QStringLiteral("Пятничный турнир"));
    auto* buyIn = new QLineEdit(QStringLiteral("1000"));
    buyIn->setProperty("mono", true);
    grid->addWidget(name, 2, 0);
    grid->addWidget(buyIn, 2, 1);
    grid->addWidget(label(QStringLiteral("Валюта"), "label"), 3, 0);
    grid->addWidget(label(QStringLiteral("Громкость"), "label"), 3, 1);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("$"), QStringLiteral("₴"), QStringLiteral("€")});
    grid->addWidget(combo, 4, 0);
    auto* slider = new QSlider(Qt::Horizontal);
    // The slider keeps its default range of 0 to 99, so 70 puts the handle a little past two
    // thirds.
    slider->setValue(70);
    grid->addWidget(slider, 4, 1);
    auto* check = new QCheckBox(QStringLiteral("Баунти"));
    check->setChecked(true);
    grid->addWidget(check, 5, 0);
    // Left without text on purpose, since a placeholder shows only in an empty field.
    auto* empty = new QLineEdit;
    empty->setPlaceholderText(QStringLiteral("Имя игрока..."));
    grid->addWidget(empty, 5, 1);
    return frame;
}

// Puts the text tones side by side: gold, red, muted and the accent. The amounts are fixed
// strings, so the fee does not follow from the pool by any calculation here.
QFrame* poolCard() {
    auto* frame = card(nullptr, "strong");
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(20, 18, 20, 18);
    column->addWidget(label(QStringLiteral("Общий призовой фонд"), "muted"));
    auto* figure = label(QStringLiteral("12 400 $"), "figure");
    // Role, tone and mono are separate properties that add up on one label, so a figure can change
    // colour without a new role.
    figure->setProperty("tone", QStringLiteral("gold"));
    figure->setProperty("mono", true);
    column->addWidget(figure);
    auto* row = new QHBoxLayout;
    auto* fee = label(QStringLiteral("Комиссия клуба"), "muted");
    auto* feeValue = new QLabel(QStringLiteral("−1 240 $"));
    feeValue->setProperty("tone", QStringLiteral("red"));
    feeValue->setProperty("mono", true);
    row->addWidget(fee);
    row->addStretch();
    row->addWidget(feeValue);
    column->addLayout(row);
    auto* hint = label(QStringLiteral("АКЦЕНТ ИНТЕРФЕЙСА"), "hint");
    column->addWidget(hint);
    auto* accent = new QLabel(QStringLiteral("Текст акцентом"));
    accent->setProperty("tone", QStringLiteral("accent"));
    column->addWidget(accent);
    return frame;
}

// Each call builds a new, independent window. `main` relies on this: one copy is grabbed as it is,
// another is covered by the modal.
std::unique_ptr<QWidget> dummyWindow() {
    auto root = std::make_unique<QFrame>();
    root->setObjectName(QStringLiteral("mainArea"));
    auto* row = new QHBoxLayout(root.get());
    // No margins or spacing, so the sidebar touches the window's edges. At 1280 pixels it takes
    // 240 and the main area the other 1040.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sidebar());

    auto* main = new QWidget;
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(20);
    auto* header = new QHBoxLayout;
    header->addWidget(label(QStringLiteral("Игроки"), "title"));
    header->addStretch();
    auto* add = new Button(QStringLiteral("Добавить игрока"));
    add->setIconName(QStringLiteral("user-plus"));
    auto* exportButton = new Button(QStringLiteral("Экспорт"), Button::Variant::Secondary);
    exportButton->setIconName(QStringLiteral("download"));
    auto* finish = new Button(QStringLiteral("Завершить игру"), Button::Variant::Danger, Button::Size::Small);
    finish->setIconName(QStringLiteral("stop"));
    header->addWidget(finish);
    header->addWidget(exportButton);
    header->addWidget(add);
    column->addLayout(header);

    auto* cards = new QHBoxLayout;
    cards->setSpacing(20);
    auto* left = new QVBoxLayout;
    left->setSpacing(20);
    left->addWidget(formCard());
    left->addWidget(poolCard());
    left->addStretch();
    // The columns share the width 2 to 3. Of 1040 pixels, 64 go to margins and 20 to the gap,
    // leaving 956: about 382 for the form side and 574 for the roster, as long as minimum widths
    // allow it.
    cards->addLayout(left, 2);
    cards->addWidget(rosterCard(), 3);
    column->addLayout(cards, 1);
    row->addWidget(main, 1);
    return root;
}

// Takes its names from `iconNames()`, so an icon added to that list appears here without a change
// to this function.
std::unique_ptr<QWidget> iconsScene() {
    auto root = std::make_unique<QFrame>();
    root->setObjectName(QStringLiteral("mainArea"));
    auto* column = new QVBoxLayout(root.get());
    column->setContentsMargins(40, 32, 40, 32);
    column->addWidget(label(QStringLiteral("Icons"), "title"));
    auto* grid = new QGridLayout;
    grid->setSpacing(18);
    const QStringList names = iconNames();
    // Each icon is drawn once per colour, side by side, so a shape that gets lost in one tint
    // stands out against the others.
    const QList<QColor> colours{Palette::textPrimary, Palette::textSecondary, Palette::green,
                                Palette::danger};
    for (int i = 0; i < names.size(); ++i) {
        auto* cell = card();
        auto* cellColumn = new QVBoxLayout(cell);
        auto* icons = new QHBoxLayout;
        for (const QColor& colour : colours) {
            auto* l = new QLabel;
            l->setPixmap(tintedPixmap(names[i], colour, QSize(24, 24)));
            icons->addWidget(l);
        }
        cellColumn->addLayout(icons);
        cellColumn->addWidget(label(names[i], "muted"));
        // Six cells to a row: icon 13 goes to row 2, column 1.
        grid->addWidget(cell, i / 6, i % 6);
    }
    auto* big = new QLabel;
    big->setPixmap(appLogoPixmap(QSize(96, 96)));
    // One row past the quotient is below the last icon for any count. With 13 icons the last is in
    // row 2 and the logo in row 3; with 12 the last is in row 1 and row 2 stays empty, taking no
    // cell.
    grid->addWidget(big, names.size() / 6 + 1, 0);
    column->addLayout(grid);
    column->addStretch();
    return root;
}

// Returned without a parent, for the caller to hand to the `Modal`. It adds no margins of its own,
// and its buttons are not connected, as the dialog is only pictured.
QWidget* modalContent() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* text = label(QStringLiteral("Игрок будет добавлен в список участников. Бай-ин: 1 000 $."), "muted");
    // Lets the long sentence break into lines; otherwise its full length would set the dialog's
    // minimum width.
    text->setWordWrap(true);
    column->addWidget(text);
    column->addWidget(label(QStringLiteral("Имя"), "label"));
    auto* name = new QLineEdit;
    name->setPlaceholderText(QStringLiteral("Имя игрока..."));
    column->addWidget(name);
    column->addWidget(label(QStringLiteral("Оплата"), "label"));
    auto* method = new QComboBox;
    method->addItems({QStringLiteral("Наличка"), QStringLiteral("Карта")});
    column->addWidget(method);
    column->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    // Pushes both buttons to the right edge, with the confirming one last.
    buttons->addStretch();
    buttons->addWidget(new Button(QStringLiteral("Отмена"), Button::Variant::Ghost));
    auto* ok = new Button(QStringLiteral("Добавить"));
    ok->setIconName(QStringLiteral("plus"));
    buttons->addWidget(ok);
    column->addLayout(buttons);
    return content;
}

}  // namespace

int main(int argc, char** argv) {
    // Must happen before the `QApplication` is constructed, since that is when the platform plugin
    // is chosen. Offscreen lets the tool run without a display; a value already set by the caller
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Also set before the application exists, so the fonts are looked up in this folder from the
    // start. An unset and an empty variable count the same here, and a caller's own folder takes
    // precedence.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype/dejavu");
    }
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    // Exit code 2 means a wrong call; 1 means the folder or at least one picture could not be
    // written.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: widgets-gallery OUTPUT_FOLDER [green|blue|red|purple]\n");
        return 2;
    }
    const QString folder = args[1];
    // Creates missing parent folders too, and succeeds if the folder is already there.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    Theme theme;
    // The accent is passed on as typed, without a check here; with no second argument it is green.
    theme.setAccentId(args.size() > 2 ? args[2] : QStringLiteral("green"));
    theme.apply(app);

    // `&=` evaluates its right side even when `ok` is already false, so one failed picture does
    // not stop the rest, which a short-circuiting `ok && save(...)` would do.
    bool ok = true;
    // The pages are declared after `app`, so they are destroyed before it; widgets must not
    // outlive the application object.
    auto buttons = buttonsScene();
    ok &= save(*buttons, folder, QStringLiteral("buttons.png"));
    auto page = dummyWindow();
    ok &= save(*page, folder, QStringLiteral("theme.png"));

    auto modalPage = dummyWindow();
    // The page gets its final size and is shown before the modal opens, so the modal meets the
    // geometry it will be pictured on. The resize in `save` then changes nothing.
    modalPage->resize(kCanvas);
    modalPage->show();
    auto* modal = new Modal(modalPage.get(), QStringLiteral("Добавить игрока"), modalContent());
    modal->open();
    ok &= save(*modalPage, folder, QStringLiteral("modal.png"));

    auto icons = iconsScene();
    ok &= save(*icons, folder, QStringLiteral("icons.png"));
    return ok ? 0 : 1;
}
