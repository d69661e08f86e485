#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cctype>
#include <cstdint>

#include "platform/paths.h"
#include "platform/qt/qt_services.h"

namespace platform {

namespace {
constexpr char kHeader[] = "VORNEX-REGISTRY 1";

bool NameStorable(const std::string& name) {
    return !name.empty() && name.find_first_of("\t\r\n") == std::string::npos;
}
}  // namespace

FileRegistry::FileRegistry(std::string path, std::string otherKeysPath)
    : path_(std::move(path)), otherKeysPath_(std::move(otherKeysPath)) {
    Load();
}

std::string FileRegistry::DefaultPath() { return JoinPath(UserConfigDir(), "registry.txt"); }
std::string FileRegistry::DefaultOtherKeysPath() { return JoinPath(UserConfigDir(), "other-keys.txt"); }

void FileRegistry::Load() {
    values_.clear();
    QFile f(QString::fromStdString(path_));
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
    const QByteArray all = f.readAll();
    f.close();
    const QList<QByteArray> lines = all.split('\n');
    bool damaged = lines.isEmpty() || lines[0].trimmed() != kHeader;
    std::map<std::string, Value> read;
    for (qsizetype i = 1; !damaged && i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // A name never holds a CR (the writer refuses one), so every CR at the line's end belongs to
        // the line end, also where another tool turned it into CR CR LF.
        while (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        const QList<QByteArray> f3 = line.split('\t');
        if (f3.size() != 3 || f3[2].isEmpty()) { damaged = true; break; }
        Value v;
        if (f3[0] == "I") {
            bool ok = false;
            const qlonglong n = f3[1].toLongLong(&ok);
            if (!ok || n < INT32_MIN || n > INT32_MAX) { damaged = true; break; }
            v.integer = static_cast<int32_t>(n);
        } else if (f3[0] == "B") {
            if (f3[1].size() % 2 != 0) { damaged = true; break; }
            bool hexOk = true;
            for (char c : f3[1])
                if (!std::isxdigit(static_cast<unsigned char>(c))) hexOk = false;
            if (!hexOk) { damaged = true; break; }
            const QByteArray bytes = QByteArray::fromHex(f3[1]);
            v.binary = true;
            v.bytes.assign(bytes.begin(), bytes.end());
        } else {
            damaged = true;
            break;
        }
        // A name the store could not write back as it stands is no name of this store.
        const std::string name = f3[2].toStdString();
        if (!NameStorable(name)) { damaged = true; break; }
        read[name] = std::move(v);
    }
    if (damaged) {
        // Keep the damaged file for inspection; the settings start from the defaults.
        const QString bad = QString::fromStdString(path_ + ".bad");
        QFile::remove(bad);
        QFile::rename(QString::fromStdString(path_), bad);
        return;
    }
    values_ = std::move(read);
}

bool FileRegistry::Save() const {
    QFileInfo info(QString::fromStdString(path_));
    QDir().mkpath(info.absolutePath());
    QByteArray out(kHeader);
    out += '\n';
    for (const auto& [name, v] : values_) {
        if (v.binary) {
            out += "B\t";
            out += QByteArray(reinterpret_cast<const char*>(v.bytes.data()), static_cast<qsizetype>(v.bytes.size()))
                       .toHex();
        } else {
            out += "I\t";
            out += QByteArray::number(v.integer);
        }
        out += '\t';
        out += QByteArray::fromStdString(name);
        out += '\n';
    }
    // QSaveFile writes a temporary file beside the target and renames it over the target on commit.
    QSaveFile f(info.absoluteFilePath());
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(out) != out.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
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
    if (!NameStorable(name) || (size > 0 && !data)) return false;
    Value v;
    v.binary = true;
    const auto* p = static_cast<const uint8_t*>(data);
    if (size > 0) v.bytes.assign(p, p + size);
    auto old = values_.find(name);
    std::optional<Value> before;
    if (old != values_.end()) before = old->second;
    values_[name] = std::move(v);
    if (Save()) return true;
    // Keep memory and file alike when the file could not be written.
    if (before) values_[name] = *before;
    else values_.erase(name);
    return false;
}

bool FileRegistry::WriteInteger(const std::string& name, int32_t value) {
    if (!NameStorable(name)) return false;
    Value v;
    v.integer = value;
    auto old = values_.find(name);
    std::optional<Value> before;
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
