#pragma once

#include <QFont>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "ui/core/AccentColors.h"

class QApplication;
class QWidget;

// The look of the application: the dark palette, the fonts and assets/style/app.qss with its placeholders
// filled from the colour table and the operator's accent. Painted widgets read accent() and repaint on
// accentChanged().
class Theme : public QObject {
    Q_OBJECT

public:
    explicit Theme(QObject* parent = nullptr);

    QString accentId() const { return m_accentId; }
    const AccentColors& accent() const { return accentColorsFor(m_accentId); }
    // An unknown id shows green (as accentColorsFor does). Re-applies the style sheet when the theme has been
    // applied and the id changed.
    void setAccentId(const QString& id);

    // Which style sheets apply: all of them, or only those the first picture needs (the frame and the timer
    // tab in either game mode). Parsing and matching the others costs start-up time, so the application
    // starts with the first set and completes it right after its first frame.
    enum class Sheets { Whole, FirstFrame };

    // Sets the base style, the palette, the application font and the style sheet. Not the window icon:
    // rendering it costs start-up time, so the application sets it after the first frame.
    void apply(QApplication& app, Sheets sheets = Sheets::Whole);
    // Applies every sheet where apply() was given only the first frame's; nothing otherwise.
    void completeStyleSheet();

    // The style sheet for `accentId`: the template of the sheets that apply with every placeholder filled.
    // Placeholders it cannot fill are left in place and listed in `unfilled`.
    QString styleSheet(const QString& accentId, QStringList* unfilled = nullptr);

    // The unfilled template: assets/style/app.qss, then the screens' own sheets.
    static QString styleSheetTemplate(Sheets sheets = Sheets::Whole);

    // Proportional font for text and monospaced font for clocks and figures: every digit has the same width,
    // so running numbers do not jitter. Sizes in pixels.
    static QFont uiFont(int pixelSize = 14);
    static QFont monoFont(int pixelSize = 14);
    static QString uiFontFamily();
    static QString monoFontFamily();

    // The application palette for widgets and painters that do not read the style sheet.
    static QPalette palette(const AccentColors& accent);

Q_SIGNALS:
    void accentChanged(const QString& id);

private:
    QString fillPlaceholder(const QString& name, const AccentColors& accent, bool* ok);
    QString tintedIconFile(const QString& icon, const QColor& color);

    QString m_accentId = QStringLiteral("green");
    QApplication* m_app = nullptr;
    Sheets m_sheets = Sheets::Whole;
    QString m_template;       // of m_sheets; read when first needed
    QTemporaryDir m_iconDir;  // tinted copies of the icons the style sheet draws (arrows, check marks)
};

// Sets a style property ("variant", "active", "pill", ...) and re-polishes the widget so the style sheet
// rules that match on it apply at once.
void setStyleProperty(QWidget* widget, const char* name, const QVariant& value);
void repolish(QWidget* widget);
