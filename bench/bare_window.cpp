// The floor for start-up time: a bare Qt Widgets window showing one label, built like the application
// (same Qt, same compiler flags), so that launch_to_map can time both on the same display.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Blindclock"));
    label.resize(400, 200);
    label.show();
    return app.exec();
}
