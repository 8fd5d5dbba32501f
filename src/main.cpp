#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Blindclock"));
    window.resize(1280, 800);
    window.setMinimumSize(1024, 700);
    window.setStyleSheet(QStringLiteral("background:#0b0f14;"));
    window.show();
    return app.exec();
}
