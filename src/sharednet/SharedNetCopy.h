#pragma once

#include "CopyProgress.h"
#include "NetPosition.h"
#include "shell/Result.h"

class NetServerConnection;
class ServerNetStore;

// "Copy to folder" and "Copy to server": a shared net written as an ordinary net folder by the
// folder net's own writers (every file as a folder net has it, so reports and outside tools
// work on it), and a net folder uploaded as a new shared net with its check-in numbers kept.
namespace SharedNetCopy {
// The new folder (parentFolder/net name/), made from the templates of dataFolder. Nothing is
// left behind when it fails or is stopped.
[[nodiscard]] Result<QString> toFolder(const ServerNetStore& net, const QString& parentFolder,
                                       const QString& dataFolder,
                                       const CopyProgress::Callback& progress = {});
// The new shared net's id; all of the folder or nothing reaches the server.
[[nodiscard]] Result<qint64> toServer(NetServerConnection& connection, const NetPosition& position,
                                      const QString& netFolder, const QString& name,
                                      const CopyProgress::Callback& progress = {});
// The net's record files (options, net control and start lines, comments) as a net folder holds
// them, written into a folder that has none of them yet.
[[nodiscard]] Result<> writeFiles(const ServerNetStore& net, const QString& folder);
} // namespace SharedNetCopy
