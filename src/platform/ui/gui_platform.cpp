/*
 * Finds out beforehand whether Qt could start a platform plugin, and gives the reason as text when
 * it could not. guiPlatformProblem() walks the candidate platforms and stops at the first without
 * a problem; platformProblem() looks for the plugin file, then for the display server. The xcb and
 * wayland checks read the server's name from the environment and make a real connection, closed
 * again at once. Nothing is cached, so each call probes afresh. windowsReachUser() looks instead
 * at the application object that already exists.
 */
#include "platform/ui/gui_platform.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace est03::ui {

namespace {

QString environment(const char *name) { return qEnvironmentVariable(name); }

// Connects to a local socket: abstract when the name starts with '@', else a file path.
bool localSocketAnswers(const QByteArray &name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A name that fills sun_path is refused, which leaves room for the zero that ends a file path:
    // with the 108 bytes of Linux, 107 is the longest accepted.
    if (name.isEmpty() || std::size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    // An abstract name is delimited by this length alone, so one byte too many would name another
    // socket; its '@' becomes the leading zero. A file path also counts its final zero, already
    // there because address was cleared: "/tmp/.X11-unix/X0" has 17 characters and gives the
    // offset plus 18.
    socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + std::size_t(name.size()));
    if (name.startsWith('@'))
        address.sun_path[0] = '\0';
    else
        length += 1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    ::close(fd);
    return answers;
}

// A TCP display (ssh forwarding, a remote X server): one connection attempt, bounded in time.
bool tcpPortAnswers(const QByteArray &host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *addresses = nullptr;
    if (::getaddrinfo(host.constData(), QByteArray::number(port).constData(), &hints, &addresses) != 0)
        return false;
    bool answers = false;
    for (addrinfo *a = addresses; a && !answers; a = a->ai_next) {
        // Non-blocking, so that connect() returns at once and poll() below sets the limit on the
        // wait.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
            continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            answers = true;
        } else if (errno == EINPROGRESS) {
            pollfd wait{fd, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            // A refused connection wakes poll() as well, so SO_ERROR has to tell success from
            // failure. The 2000 ms apply to each address of the host in turn.
            answers =
                ::poll(&wait, 1, 2000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        ::close(fd);
    }
    ::freeaddrinfo(addresses);
    return answers;
}

// DISPLAY is [host]:number[.screen]; an empty host or "unix" is the local socket of that number.
QString xDisplayProblem() {
    const QString display = environment("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("DISPLAY is not set");
    if (display.startsWith(u'/'))  // a socket path some systems hand out; xcb connects to it as is
        return localSocketAnswers(display.section(u':', 0, 0).toLocal8Bit())
                   ? QString()
                   : QStringLiteral("the X display %1 does not answer").arg(display);
    // The last colon counts, as the host part may contain colons itself. "localhost:10.0" gives
    // "10.0" after the colon, display number 10 and TCP port 6000 + 10 = 6010. Without a colon
    // isNumber stays false and the text is refused.
    const qsizetype colon = display.lastIndexOf(u':');
    bool isNumber = false;
    const int number = colon < 0 ? -1 : display.mid(colon + 1).section(u'.', 0, 0).toInt(&isNumber);
    if (!isNumber || number < 0)
        return QStringLiteral("DISPLAY '%1' is not a display name").arg(display);
    const QString host = display.left(colon);
    bool answers = false;
    if (host.isEmpty() || host == QLatin1String("unix")) {
        const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
        // The abstract name is tried first, then the file; a server listening on either one is
        // enough.
        answers = localSocketAnswers('@' + path) || localSocketAnswers(path);
    } else {
        answers = tcpPortAnswers(host.toLocal8Bit(), 6000 + number);
    }
    return answers ? QString() : QStringLiteral("the X display %1 does not answer").arg(display);
}

QString waylandProblem() {
    QString name = environment("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = QStringLiteral("wayland-0");
    if (!name.startsWith(u'/')) {
        const QString runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return QStringLiteral("XDG_RUNTIME_DIR is not set");
        // A relative name lies in the runtime folder: "wayland-0" with /run/user/1000 becomes
        // /run/user/1000/wayland-0.
        name = QDir(runtime).filePath(name);
    }
    return localSocketAnswers(name.toLocal8Bit()) ? QString()
                                                  : QStringLiteral("no Wayland compositor answers at %1").arg(name);
}

QStringList pluginFolders() {
    QStringList folders;
    if (const QString set = environment("QT_QPA_PLATFORM_PLUGIN_PATH"); !set.isEmpty())
        folders << set;
    // These entries are plugin roots, hence the "platforms" subfolder; the variable read above
    // names the platform folder itself.
    for (const QString &path : environment("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
        folders << QDir(path).filePath(QStringLiteral("platforms"));
    folders << QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).filePath(QStringLiteral("platforms"));
    return folders;
}

bool pluginInstalled(const QString &platform) {
    // For xcb this is libqxcb.so*, whose trailing star also accepts a version suffix.
    const QStringList pattern{QStringLiteral("libq%1.so*").arg(platform)};
    for (const QString &folder : pluginFolders())
        if (!QDir(folder).entryList(pattern, QDir::Files).isEmpty())
            return true;
    return false;
}

QString platformProblem(const QString &platform) {
    if (!pluginInstalled(platform))
        return QStringLiteral("the Qt platform '%1' is not installed").arg(platform);
    if (platform == QLatin1String("xcb"))
        return xDisplayProblem();
    if (platform == QLatin1String("wayland") || platform.startsWith(QLatin1String("wayland-")))
        return waylandProblem();
    // Other platforms, such as offscreen, are not checked for a display server: the installed
    // plugin is enough.
    return {};
}

}  // namespace

QString guiPlatformProblem() {
    QString requested = environment("QT_QPA_PLATFORM");
    if (requested.isEmpty()) {
        const QString session = environment("XDG_SESSION_TYPE");
        requested = session == QLatin1String("wayland") ? QStringLiteral("wayland;xcb") : QStringLiteral("xcb");
    }
    QStringList problems;
    for (const QString &entry : requested.split(u';', Qt::SkipEmptyParts)) {
        // "name:option=value,..." carries options for the plugin after the name.
        const QString platform = entry.section(u':', 0, 0).trimmed();
        const QString problem = platformProblem(platform);
        // One usable platform settles it, and the problems gathered from earlier entries are
        // dropped.
        if (problem.isEmpty())
            return {};
        problems << problem;
    }
    // Reached when the variable holds nothing but separators, as ";" does: it is not empty, yet
    // splits into no entries.
    if (problems.isEmpty())
        return QStringLiteral("QT_QPA_PLATFORM names no platform");
    return problems.join(QStringLiteral("; "));
}

bool windowsReachUser() {
    // The cast also yields null when there is no application object, or one without widgets.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && !platform.startsWith(QLatin1String("minimal"));
}

}  // namespace est03::ui
