// Writes the kept state of a realistic evening into DATA_DIR/local-storage.json, so that the start-up
// measure includes restoring it (bench/startup.sh).
//
//   startup_seed DATA_DIR

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "bench/KeptEvening.h"

int main(int argc, char** argv) {
    // The storage's flush timer needs an application object.
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_seed DATA_DIR\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "startup_seed: cannot create %s\n", argv[1]);
        return 1;
    }
    kept_evening::writeEvening(folder.filePath(kLocalStorageFileName));
    return 0;
}
