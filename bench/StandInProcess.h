#pragma once

// The content-service stand-in as a process of its own (standin-content), so
// that its work stays off the GUI thread of the benchmark. Its output goes to
// a file in the benchmark's work folder; the addresses are read from there.

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

namespace Vantel::Bench {

class StandInProcess
{
public:
    // `program` is the standin-content binary, `outputFile` where its console
    // output goes.
    StandInProcess(const QString& program, const QString& contentFolder, const QString& outputFile)
        : _OutputFile(outputFile)
    {
        _Process.setProgram(program);
        _Process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--content"), contentFolder});
        _Process.setStandardOutputFile(outputFile);
        _Process.setStandardErrorFile(outputFile + QStringLiteral(".err"));
        // It ends with the benchmark, also when that is killed.
        _Process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    }
    ~StandInProcess()
    {
        if (_Process.state() != QProcess::NotRunning) {
            _Process.terminate();
            if (!_Process.waitForFinished(5000)) {
                _Process.kill();
                _Process.waitForFinished(5000);
            }
        }
    }

    // Starts the process and waits (10 s at most) for its addresses.
    bool start(QString* error)
    {
        _Process.start();
        if (!_Process.waitForStarted(10000)) {
            *error = QStringLiteral("standin-content does not start: ") + _Process.errorString();
            return false;
        }
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            QFile file(_OutputFile);
            if (file.open(QIODevice::ReadOnly)) {
                for (const QByteArray& line : file.readAll().split('\n')) {
                    if (line.startsWith("Content service description: "))
                        _Wsdl = QString::fromUtf8(line.mid(29)).trimmed();
                    else if (line.startsWith("Image service: "))
                        _Image = QString::fromUtf8(line.mid(15)).trimmed();
                }
            }
            if (!_Wsdl.isEmpty() && !_Image.isEmpty())
                return true;
            if (_Process.state() == QProcess::NotRunning)
                break;
            QThread::msleep(20);
        }
        *error = QStringLiteral("standin-content gave no addresses (see %1.err)").arg(_OutputFile);
        return false;
    }

    QString wsdlUrl() const { return _Wsdl; }
    QString imageServiceUrl() const { return _Image; }

private:
    QProcess _Process;
    QString _OutputFile;
    QString _Wsdl;
    QString _Image;
};

} // namespace Vantel::Bench
