#pragma once
// Takes the addresses a link would hand to the desktop (a browser, a mail program), so that
// a test sees them and nothing is started. Listed among a test's sources for moc.
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace kelvaro::test {

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder() {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;
    Q_INVOKABLE void open(const QUrl& url) { opened.append(url); }
};

}  // namespace kelvaro::test
