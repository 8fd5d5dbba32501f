#include "ui/core/views/Theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "ui/core/Palette.h"
#include "ui/core/views/Icons.h"

namespace {

const QString kStyleFolder = QStringLiteral(":/assets/style");
const QString kMainStyleSheet = QStringLiteral("app.qss");
// What the first picture draws with: the shared rules, the frame's notices and the cash game's clock (the
// timer tab in cash mode). A test checks that the timer tab looks the same under the whole set.
const QStringList kFirstFrameSheets = {kMainStyleSheet, QStringLiteral("notices.qss"),
                                       QStringLiteral("cash.qss")};

QString firstInstalled(const QStringList& candidates, QFontDatabase::SystemFont fallback) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : candidates) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return QFontDatabase::systemFont(fallback).family();
}

// Style sheets read "#aarrggbb" (alpha first) for translucent colours.
QString qssColor(const QColor& color) {
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QColor namedColor(const QString& name, const AccentColors& accent) {
    if (name == QLatin1String("accent")) {
        return accent.accent;
    }
    if (name == QLatin1String("accent-hover")) {
        return accent.hover;
    }
    if (name == QLatin1String("accent-dim")) {
        return accent.dim;
    }
    if (name == QLatin1String("accent-glow")) {
        return accent.glow;
    }
    return Palette::byName(name);
}

// "green" or "green/15" (15 % opacity).
QColor parseColorToken(const QString& token, const AccentColors& accent) {
    const qsizetype slash = token.indexOf(QLatin1Char('/'));
    QColor color = namedColor(slash < 0 ? token : token.left(slash), accent);
    if (!color.isValid() || slash < 0) {
        return color;
    }
    bool ok = false;
    const int percent = token.mid(slash + 1).toInt(&ok);
    return ok && percent >= 0 && percent <= 100 ? Palette::withAlpha(color, percent) : QColor();
}

}  // namespace

Theme::Theme(QObject* parent) : QObject(parent) {}

void Theme::setAccentId(const QString& id) {
    if (id == m_accentId) {
        return;
    }
    m_accentId = id;
    if (m_app) {
        m_app->setPalette(palette(accent()));
        m_app->setStyleSheet(styleSheet(m_accentId));
    }
    Q_EMIT accentChanged(m_accentId);
}

void Theme::apply(QApplication& app, Sheets sheets) {
    m_app = &app;
    if (sheets != m_sheets) {
        m_sheets = sheets;
        m_template.clear();
    }
    // Fusion draws the same on every platform and leaves the details to the style sheet.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
    }
    QApplication::setPalette(palette(accent()));
    QApplication::setFont(uiFont());
    app.setStyleSheet(styleSheet(m_accentId));
}

void Theme::completeStyleSheet() {
    if (m_sheets == Sheets::Whole) {
        return;
    }
    m_sheets = Sheets::Whole;
    m_template.clear();
    if (m_app) {
        m_app->setStyleSheet(styleSheet(m_accentId));
    }
}

// app.qss holds the shared rules; each screen may add its own sheet beside it, read after it in name order.
// The first frame's set keeps that order, so a rule wins over the same rules as it does in the whole set.
QString Theme::styleSheetTemplate(Sheets sheets) {
    QStringList names = QDir(kStyleFolder).entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name);
    if (!names.removeOne(kMainStyleSheet)) {
        qWarning("style sheet %s is missing from the resources", qPrintable(kMainStyleSheet));
    } else {
        names.prepend(kMainStyleSheet);
    }
    if (sheets == Sheets::FirstFrame) {
        names.removeIf([](const QString& name) { return !kFirstFrameSheets.contains(name); });
    }
    QString sheet;
    for (const QString& name : names) {
        QFile file(kStyleFolder + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            sheet += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
        }
    }
    return sheet;
}

QString Theme::styleSheet(const QString& accentId, QStringList* unfilled) {
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{\\s*([^{}]*?)\\s*\\}\\}"));
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    if (m_template.isEmpty()) {
        m_template = styleSheetTemplate(m_sheets);
    }
    const AccentColors& colors = accentColorsFor(accentId);
    // Comments go first: the sheet's own header explains the placeholder syntax.
    const QString source = QString(m_template).remove(comment);
    QString out;
    out.reserve(source.size() + source.size() / 4);
    qsizetype last = 0;
    auto it = placeholder.globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(source).mid(last, match.capturedStart() - last);
        bool ok = false;
        const QString value = fillPlaceholder(match.captured(1), colors, &ok);
        if (ok) {
            out += value;
        } else {
            out += match.captured(0);
            if (unfilled) {
                unfilled->append(match.captured(1));
            }
        }
        last = match.capturedEnd();
    }
    out += QStringView(source).mid(last);
    return out;
}

QString Theme::fillPlaceholder(const QString& name, const AccentColors& accent, bool* ok) {
    *ok = true;
    if (name == QLatin1String("font-ui")) {
        return uiFontFamily();
    }
    if (name == QLatin1String("font-mono")) {
        return monoFontFamily();
    }
    if (name.startsWith(QLatin1String("icon:"))) {
        // icon:NAME:COLOUR
        const QStringList parts = name.split(QLatin1Char(':'));
        const QColor color = parts.size() == 3 ? parseColorToken(parts[2], accent) : QColor();
        const QString file = color.isValid() ? tintedIconFile(parts[1], color) : QString();
        *ok = !file.isEmpty();
        return file;
    }
    const QColor color = parseColorToken(name, accent);
    *ok = color.isValid();
    return *ok ? qssColor(color) : QString();
}

// Style sheets take images only from files, so each icon-and-colour pair the sheet uses is written once as a
// small SVG into a private temporary folder.
QString Theme::tintedIconFile(const QString& icon, const QColor& color) {
    const QByteArray svg = tintedSvg(icon, color);
    if (svg.isEmpty() || !m_iconDir.isValid()) {
        return {};
    }
    const QString path =
        m_iconDir.filePath(QStringLiteral("%1-%2.svg").arg(icon, color.name(QColor::HexArgb).mid(1)));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size()) {
            qWarning("could not write the style sheet icon %s", qPrintable(path));
            return {};
        }
    }
    return QDir::fromNativeSeparators(path);
}

// Chosen once: every label asks, and listing the installed families each time costs start-up time.
QString Theme::uiFontFamily() {
    static const QString family =
        firstInstalled({QStringLiteral("Inter"), QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans")},
                       QFontDatabase::GeneralFont);
    return family;
}

QString Theme::monoFontFamily() {
    static const QString family = firstInstalled(
        {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Cascadia Mono"), QStringLiteral("Consolas")},
        QFontDatabase::FixedFont);
    return family;
}

QFont Theme::uiFont(int pixelSize) {
    QFont font(uiFontFamily());
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont Theme::monoFont(int pixelSize) {
    QFont font(monoFontFamily());
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QPalette Theme::palette(const AccentColors& accent) {
    QPalette p;
    const auto setBoth = [&p](QPalette::ColorRole role, const QColor& color) {
        p.setColor(QPalette::All, role, color);
    };
    setBoth(QPalette::Window, Palette::background);
    setBoth(QPalette::WindowText, Palette::textPrimary);
    setBoth(QPalette::Base, Palette::surfaceRaised);
    setBoth(QPalette::AlternateBase, Palette::surface);
    setBoth(QPalette::ToolTipBase, Palette::surfaceRaised);
    setBoth(QPalette::ToolTipText, Palette::textPrimary);
    setBoth(QPalette::PlaceholderText, Palette::textMuted);
    setBoth(QPalette::Text, Palette::textPrimary);
    setBoth(QPalette::Button, Palette::surfaceRaised);
    setBoth(QPalette::ButtonText, Palette::textPrimary);
    setBoth(QPalette::BrightText, Palette::white);
    setBoth(QPalette::Light, Palette::surfaceHover);
    setBoth(QPalette::Midlight, Palette::borderStrong);
    setBoth(QPalette::Mid, Palette::border);
    setBoth(QPalette::Dark, Palette::sidebar);
    setBoth(QPalette::Shadow, QColor(0, 0, 0));
    setBoth(QPalette::Highlight, accent.accent);
    setBoth(QPalette::HighlightedText, Palette::white);
    setBoth(QPalette::Link, accent.accent);
    setBoth(QPalette::LinkVisited, accent.hover);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Palette::textMuted);
    p.setColor(QPalette::Disabled, QPalette::Text, Palette::textMuted);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Palette::textMuted);
    return p;
}

void repolish(QWidget* widget) {
    // A widget not yet polished takes its rules, properties included, when it is first shown; polishing it
    // now would only be redone then (most widgets get their properties while they are being built).
    if (!widget->testAttribute(Qt::WA_WState_Polished)) {
        return;
    }
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void setStyleProperty(QWidget* widget, const char* name, const QVariant& value) {
    if (widget->property(name) == value) {
        return;
    }
    widget->setProperty(name, value);
    repolish(widget);
}
