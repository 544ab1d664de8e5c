// Writes quillrun's emblem as the desktop's icon files (hicolor/<side>x<side>/apps/quillrun.png
// under the folder given), so the menu shows the picture the program's windows show.
#include "shell/windows/TitleArtwork.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: quillrun_icon_writer FOLDER\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir icons(QString::fromLocal8Bit(argv[1]));
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(side);
        const QString path = icons.filePath(folder + QStringLiteral("/quillrun.png"));
        if (!icons.mkpath(folder) || !TitleArtwork::emblem(side).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
