#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <new>
#include <string_view>

#include "platform/paths.h"
#include "platform/qt/qt_services.h"
#include "platform/registry_file.h"
#include "platform/stored_file.h"

namespace platform {

FileRegistry::FileRegistry(std::string path, std::string otherKeysPath)
    : path_(std::move(path)), otherKeysPath_(std::move(otherKeysPath)) {
    Load();
}

std::string FileRegistry::DefaultPath() { return JoinPath(UserConfigDir(), "registry.txt"); }
std::string FileRegistry::DefaultOtherKeysPath() { return JoinPath(UserConfigDir(), "other-keys.txt"); }

void FileRegistry::Load() {
    values_.clear();
    unreadable_ = false;
    std::string all;
    switch (ReadWhole(path_, &all)) {
    case ReadOutcome::Ok: break;
    case ReadOutcome::Missing: return;
    default:
        // A file that is there but cannot be read (a read error, no rights) is no damaged file: the
        // settings start from the defaults, and the file is never replaced by them.
        unreadable_ = true;
        return;
    }
    if (!ParseRegistryFile(all, &values_)) {
        // Keep the damaged file for inspection; the settings start from the defaults.
        const QString bad = QString::fromStdString(path_ + ".bad");
        QFile::remove(bad);
        QFile::rename(QString::fromStdString(path_), bad);
    }
}

bool FileRegistry::Save() const {
    if (unreadable_) return false;
    QFileInfo info(QString::fromStdString(path_));
    QDir().mkpath(info.absolutePath());
    std::string text;
    try {
        text = FormatRegistryFile(values_);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The whole file is replaced, every write and the sync checked; on any failure the old file stays.
    return ReplaceWhole(info.absoluteFilePath().toStdString(), text) == WriteOutcome::Ok;
}

std::optional<std::vector<uint8_t>> FileRegistry::ReadBinary(const std::string& name) {
    auto it = values_.find(name);
    if (it == values_.end() || !it->second.binary) return std::nullopt;
    return it->second.bytes;
}

std::optional<int32_t> FileRegistry::ReadInteger(const std::string& name) {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.binary) return std::nullopt;
    return it->second.integer;
}

bool FileRegistry::WriteBinary(const std::string& name, const void* data, std::size_t size) {
    if (!RegistryNameStorable(name) || (size > 0 && !data)) return false;
    RegistryValue v;
    v.binary = true;
    const auto* p = static_cast<const uint8_t*>(data);
    if (size > 0) v.bytes.assign(p, p + size);
    auto old = values_.find(name);
    std::optional<RegistryValue> before;
    if (old != values_.end()) before = old->second;
    values_[name] = std::move(v);
    if (Save()) return true;
    // Keep memory and file alike when the file could not be written.
    if (before) values_[name] = *before;
    else values_.erase(name);
    return false;
}

bool FileRegistry::WriteInteger(const std::string& name, int32_t value) {
    if (!RegistryNameStorable(name)) return false;
    RegistryValue v;
    v.integer = value;
    auto old = values_.find(name);
    std::optional<RegistryValue> before;
    if (old != values_.end()) before = old->second;
    values_[name] = v;
    if (Save()) return true;
    if (before) values_[name] = *before;
    else values_.erase(name);
    return false;
}

std::optional<std::string> FileRegistry::ReadOtherKeyString(const std::string& key, const std::string& value) {
    if (otherKeysPath_.empty()) return std::nullopt;
    QFile f(QString::fromStdString(otherKeysPath_));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 3) continue;
        if (parts[0].toStdString() == key && parts[1].toStdString() == value) return parts[2].toStdString();
    }
    return std::nullopt;
}

}  // namespace platform
