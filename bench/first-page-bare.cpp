// bench_firstpage_bare
//
// The reference of the cold start: a bare Qt Widgets window process of the
// app's size, ending with _exit() after its first paint.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        if (_Painted)
            return;
        _Painted = true;
        // The rest of this frame's paint runs first.
        QTimer::singleShot(0, this, [] {
            std::fflush(stdout);
            _exit(0);
        });
    }

private:
    bool _Painted = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    BareWindow window;
    window.resize(450, 800);
    QTimer::singleShot(60000, &application, [] {
        std::fprintf(stderr, "bench_firstpage_bare: no paint within 60 s\n");
        _exit(1);
    });
    window.show();
    return application.exec();
}
