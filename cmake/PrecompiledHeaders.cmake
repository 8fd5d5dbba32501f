# The headers most of our files include, precompiled once for the logic libraries, once for the widget
# libraries, and once each for the logic and the widget tests.
#
# A precompiled header is only a faster way to read the same headers: a file that is compiled with it must
# still include what it uses, which a build with -DBLINDCLOCK_PRECOMPILED_HEADERS=OFF shows. If the compiler
# finds the precompiled form unusable for a file (other macros, other flags), it reads the headers as text.

set(BLINDCLOCK_LOGIC_HEADERS
    <algorithm> <functional> <memory> <optional> <utility> <vector>
    <nlohmann/json.hpp>
    <QByteArray> <QDateTime> <QHash> <QList> <QObject> <QPointer> <QString> <QStringList> <QTimer>)

set(BLINDCLOCK_WIDGET_HEADERS ${BLINDCLOCK_LOGIC_HEADERS}
    <QColor> <QFrame> <QGridLayout> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QScrollArea>
    <QVBoxLayout> <QWidget>)

set(BLINDCLOCK_LOGIC_TEST_HEADERS ${BLINDCLOCK_LOGIC_HEADERS}
    <gtest/gtest.h> <QDir> <QFile> <QSignalSpy> <QTest>)

set(BLINDCLOCK_WIDGET_TEST_HEADERS ${BLINDCLOCK_WIDGET_HEADERS}
    <gtest/gtest.h> <QApplication> <QDir> <QFile> <QSignalSpy> <QTest>)

function(blindclock_precompile_headers target)
    if(BLINDCLOCK_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# Targets whose compile flags match `owner`'s take its precompiled header instead of making their own.
function(blindclock_reuse_precompiled_headers target owner)
    if(BLINDCLOCK_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
endfunction()
