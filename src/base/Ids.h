#pragma once

#include <QString>

// A random version-4 UUID in its usual 36-character text form.
QString newId();
