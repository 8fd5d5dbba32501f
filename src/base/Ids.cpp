/*
 * Makes a new random identifier on each call, without the braces Qt would put around it.
 */
#include "src/base/Ids.h"

#include <QUuid>

QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
