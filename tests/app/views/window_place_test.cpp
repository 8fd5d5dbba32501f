/*
 * Opens plain widgets one after another over a single LocalStorage, so that a later WindowPlace
 * finds what an earlier one kept under the same key. One test carries a moved window's geometry
 * into its successor and checks that a different key starts with nothing kept. The other leaves a
 * window far off the screen and checks that its successor overlaps the screen again.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "src/app/windows/WindowPlace.h"
#include "src/host/LocalStorage.h"

namespace {
QRect screenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}
}  // namespace

TEST(WindowPlace, AWindowOpensWhereTheOperatorLeftItAndStaysPutWithoutAKeptPlace) {
    // Declared outside the block so that it outlives the first window and hands its place to the
    // second.
    LocalStorage storage(QString{});
    const QRect defaultPlace(40, 30, 800, 600);
    {
        QWidget window;
        window.setGeometry(defaultPlace);
        const WindowPlace* place = new WindowPlace(window, storage, QStringLiteral("main"));
        EXPECT_FALSE(place->restored());
        EXPECT_EQ(window.geometry(), defaultPlace);
        window.show();
        // The successor must get this geometry, not the default set before show().
        window.setGeometry(120, 90, 1000, 640);  // the operator moves and resizes it
    }
    QWidget next;
    next.setGeometry(defaultPlace);
    const WindowPlace* place = new WindowPlace(next, storage, QStringLiteral("main"));
    EXPECT_TRUE(place->restored());
    next.show();
    EXPECT_EQ(next.geometry().size(), QSize(1000, 640));
    EXPECT_EQ(next.geometry().topLeft(), QPoint(120, 90));

    // Each window has its own place.
    QWidget other;
    other.setGeometry(defaultPlace);
    EXPECT_FALSE((new WindowPlace(other, storage, QStringLiteral("other")))->restored());
}

TEST(WindowPlace, APlaceNoScreenShowsAnyMoreComesBackOntoTheScreen) {
    LocalStorage storage(QString{});
    {
        QWidget window;
        new WindowPlace(window, storage, QStringLiteral("main"));
        window.show();
        // Left on a second monitor that is gone at the next start.
        window.setGeometry(screenArea().right() + 2000, 100, 800, 600);
    }
    QWidget next;
    new WindowPlace(next, storage, QStringLiteral("main"));
    next.show();
    // Only an overlap is asked for; the exact corrected position and size stay open.
    EXPECT_TRUE(screenArea().intersects(next.geometry())) << "the window must be reachable";
}
