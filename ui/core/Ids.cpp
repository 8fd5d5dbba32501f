/*
 * Each call gives a fresh UUID as text with hyphens.
 */
#include "ui/core/Ids.h"

#include <QUuid>

QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
