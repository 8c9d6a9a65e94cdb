/*
 * Answers screen size, display rectangles, window ownership and the computer's name from
 * process-wide settings. Each getter tries, in order, a value a test set, then a provider the
 * program installed, then a fixed fallback. A zero width, an empty rectangle or an empty name
 * counts as unset, so setting one of those hands the answer back to the provider.
 */
#include "platform/screen.h"

#include <QSysInfo>

namespace qv::platform {

namespace {
constexpr int DefaultScreenWidth = 1024;
constexpr int DefaultScreenHeight = 768;

std::function<int()> g_widthProvider;
int g_testWidth = 0;
std::function<QRect(const QPoint&)> g_areaProvider;
QRect g_testArea;
std::function<QRect(const QPoint&)> g_displayProvider;
std::function<void(QWindow*, QWindow*)> g_ownershipProvider;
QRect g_testDisplay;
QString g_testComputerName;
}  // namespace

int screenWidthPixels()
{
    // Only a positive test width wins; zero or a negative width falls through to the provider,
    // then to 1024.
    if (g_testWidth > 0)
        return g_testWidth;
    if (g_widthProvider)
        return g_widthProvider();
    return DefaultScreenWidth;
}

void passOwnership(QWindow* window, QWindow* owner)
{
    // Nothing is done without a provider or when either window is null, so a provider is never
    // handed a null window.
    if (g_ownershipProvider && window && owner)
        g_ownershipProvider(window, owner);
}

void setOwnershipProvider(std::function<void(QWindow*, QWindow*)> provider)
{
    g_ownershipProvider = std::move(provider);
}

void setScreenWidthProvider(std::function<int()> provider)
{
    g_widthProvider = std::move(provider);
}

void setScreenWidthForTests(int pixels)
{
    g_testWidth = pixels;
}

namespace {
// A rectangle of the display: the one tests set, else the provider's,
// else none.
QRect displayRect(const QRect& forTests, const std::function<QRect(const QPoint&)>& provider, const QPoint& at)
{
    if (!forTests.isEmpty())
        return forTests;
    return provider ? provider(at) : QRect();
}
}  // namespace

QRect screenArea(const QPoint& at)
{
    const QRect area = displayRect(g_testArea, g_areaProvider, at);
    return area.isEmpty() ? QRect(0, 0, DefaultScreenWidth, DefaultScreenHeight) : area;
}

void setScreenAreaProvider(std::function<QRect(const QPoint&)> provider)
{
    g_areaProvider = std::move(provider);
}

void setScreenAreaForTests(const QRect& area)
{
    g_testArea = area;
}

QRect displayGeometry(const QPoint& at)
{
    const QRect display = displayRect(g_testDisplay, g_displayProvider, at);
    // The fallback chain runs twice: with neither a test display nor a display provider,
    // screenArea answers, which may itself fall back to 1024 x 768, so a test that sets only an
    // area of 0,0,800,600 gets 0,0,800,600 here as well.
    return display.isEmpty() ? screenArea(at) : display;
}

void setDisplayGeometryProvider(std::function<QRect(const QPoint&)> provider)
{
    g_displayProvider = std::move(provider);
}

void setDisplayGeometryForTests(const QRect& display)
{
    g_testDisplay = display;
}

QString computerName()
{
    // The test name wins, then the environment variable; only when both are empty is the host name
    // cut at its first dot, so "pc7.lan" gives "pc7".
    if (!g_testComputerName.isEmpty())
        return g_testComputerName;
    const QString given = qEnvironmentVariable("QUINTAVEL_COMPUTER_NAME");
    if (!given.isEmpty())
        return given;
    // The short name, as other computers address it: no domain part.
    return QSysInfo::machineHostName().section(u'.', 0, 0);
}

void setComputerNameForTests(const QString& name)
{
    g_testComputerName = name;
}

}  // namespace qv::platform
