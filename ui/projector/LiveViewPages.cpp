/*
 * Produces the two HTML pages of the live view as UTF-8 bytes. The live page is read from the
 * application's resources on each call and has its language attribute swapped; the invalid-link
 * page is assembled here around one translated sentence.
 */
#include "ui/projector/LiveViewPages.h"

#include <QFile>
#include <QString>

#include "ui/clock/voice/SpeechPhrases.h"

QByteArray liveViewPage(RoomLanguage language) {
    QFile file(QStringLiteral(":/live/live-view.html"));
    // A resource that cannot be opened gives an empty page, not an error.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray page = file.readAll();
    // The page is written in Ukrainian, the room's language unless the operator chose another.
    page.replace(QByteArrayLiteral("<html lang=\"uk\">"),
                 QStringLiteral("<html lang=\"%1\">").arg(roomLanguageId(language)).toUtf8());
    return page;
}

QByteArray invalidLinkPage(RoomLanguage language) {
    // Escaped, so that "<" or "&" in a phrase shows as text.
    const QString text = speechPhrase(language, "live.invalidLink").toHtmlEscaped();
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
               "<meta name=\"color-scheme\" content=\"dark\">\n<title>Blindclock</title>\n<style>\n"
               "html, body { margin: 0; height: 100%; background: #050a05; color: #d1d5db; }\n"
               "body { display: flex; align-items: center; justify-content: center; padding: 1.5rem;\n"
               "    box-sizing: border-box; font-family: system-ui, -apple-system, \"Segoe UI\", Roboto,\n"
               "    \"Noto Sans\", \"DejaVu Sans\", Arial, sans-serif; }\n"
               "p { max-width: 32rem; margin: 0; text-align: center; font-size: 1.5rem; line-height: 1.4;\n"
               "    font-weight: 600; }\n"
               "</style>\n</head>\n<body>\n<p>%2</p>\n</body>\n</html>\n")
        .arg(roomLanguageId(language), text)
        .toUtf8();
}
