/*
 * Converts between data URLs and raw bytes. Decoding splits at the first comma, undoes
 * percent-escapes, and then base64 only if the part before the comma asks for it.
 */
#include "ui/clock/sound/DataUrl.h"

Result<QByteArray> decodeDataUrl(const QString& url) {
    if (!url.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        return Result<QByteArray>::fail(QStringLiteral("not a data URL"));
    }
    const qsizetype comma = url.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return Result<QByteArray>::fail(QStringLiteral("data URL without data"));
    }
    // 5 is the length of "data:", so "data:audio/mpeg;base64,AAAA" gives "audio/mpeg;base64".
    const QString meta = url.mid(5, comma - 5);
    // As browsers read them: percent-escapes first, then base64 that tolerates white space.
    QByteArray bytes = QByteArray::fromPercentEncoding(url.mid(comma + 1).toLatin1());
    if (meta.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
        // White space has to go first, because the strict decoding below fails on characters
        // outside the base64 alphabet.
        bytes.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; });
        const auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            return Result<QByteArray>::fail(QStringLiteral("invalid base64 in data URL"));
        }
        bytes = *decoded;
    }
    // Checked after decoding, so it covers both an empty plain payload and an empty base64 one.
    if (bytes.isEmpty()) {
        return Result<QByteArray>::fail(QStringLiteral("empty data URL"));
    }
    return Result<QByteArray>::ok(bytes);
}

QString encodeDataUrl(const QString& mediaType, const QByteArray& bytes) {
    return QStringLiteral("data:") + mediaType + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
}
