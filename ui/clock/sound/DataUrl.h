#pragma once

#include <QByteArray>
#include <QString>

#include "src/base/Result.h"

// The bytes of a "data:" URL (base64 or percent-encoded); an error for anything else or an empty payload.
// Apart from the decoder (AudioFileDecoding.h) because it needs no multimedia library.
Result<QByteArray> decodeDataUrl(const QString& url);

// "data:<mediaType>;base64,<bytes>", as a browser reads a file into a data URL.
QString encodeDataUrl(const QString& mediaType, const QByteArray& bytes);
