#pragma once

#include <QString>
#include <functional>

class QUrl;

namespace ql {

// Opens a URL in the program the desktop has for it (a browser for a web
// page) and tells whether that worked. Starting an opener says nothing:
// xdg-open starts fine on a machine without a browser and then fails. So the
// opener runs as a child process and its exit status decides; where there is
// no xdg-open, QDesktopServices is all there is and its answer counts.
class UrlOpener
{
public:
    using Done = std::function<void(bool opened)>;

    // program: the opener, run with the URL as its only argument; empty for
    // xdg-open from the PATH.
    explicit UrlOpener(QString program = {});

    // Starts opening url and returns at once; done runs when the answer is
    // known: once the opener has ended, or at once when it cannot be
    // started. The opener may wait for the browser it starts, so the answer
    // can come late, or with the program's end not at all.
    void open(const QUrl &url, Done done) const;

private:
    QString m_program;
};

} // namespace ql
