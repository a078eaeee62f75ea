/*
 * Loads a plug-in library with dlopen and keeps its PluginMain. Start calls PluginMain with
 * HostResolveService, which looks each service up in whichever HostRuntime is current at that
 * moment.
 */
#include "framework/plugin/PluginLibrary.h"

#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginBoundary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <dlfcn.h>

#ifndef VORLANE_INSTALL_LIBDIR
#define VORLANE_INSTALL_LIBDIR "/usr/local/lib"
#endif

extern "C" PluginFunction HostResolveService(const char* name)
{
    // With no current runtime, or when the lookup throws, the answer is nullptr.
    return PluginBoundary::Guarded(PluginFunction(nullptr), [&] {
        HostRuntime* runtime = HostRuntime::Current();
        return runtime ? runtime->Service(name) : nullptr;
    });
}

PluginLibrary::~PluginLibrary()
{
    if (m_Handle)
        dlclose(m_Handle);
}

QString PluginLibrary::Load(const QString& path)
{
    // RTLD_NOW resolves all symbols at load, so a missing dependency fails here with a dlerror
    // message instead of at a later call.
    m_Handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_Handle)
        return QString::fromLocal8Bit(dlerror());
    void* entry = dlsym(m_Handle, "PluginMain");
    if (!entry)
        return QStringLiteral("%1 has no PluginMain").arg(path);
    m_Main = reinterpret_cast<PluginMainFunction>(entry);
    return QString();
}

void PluginLibrary::Start()
{
    // Call rethrows here any exception an application handler raised while PluginMain ran.
    if (m_Main)
        PluginBoundary::Call([&] { m_Main(&HostResolveService); });
}

QString PluginLibrary::LocateArborlet()
{
    const QString fileName = QStringLiteral("libarborlet.so");
    QStringList candidates;
    const QString fromEnvironment = qEnvironmentVariable("ARBORLET_PATH");
    if (!fromEnvironment.isEmpty())
        candidates << fromEnvironment;
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + u'/' + fileName;
    candidates << QStringLiteral(VORLANE_INSTALL_LIBDIR "/") + fileName;
    // The first existing file wins, in this order: environment, then the application folder, then
    // the install folder.
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    return QString();
}
