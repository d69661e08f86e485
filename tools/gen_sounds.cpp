// Writes the program's three signal sounds as WAV files (PCM, 16 bit, mono, 22050 Hz) into a folder:
//   ID_WAVE_OK1.wav      point saved:        one short high tone (C6, 1046.5 Hz, 120 ms)
//   ID_WAVE_OK2.wav      computation done:   a rising pair (G5 784 Hz, 90 ms; C6 1046.5 Hz, 140 ms)
//   ID_WAVE_FEHLER2.wav  input error:        a falling pair (A4 440 Hz, 130 ms; D#4 311.1 Hz, 200 ms)
// Each tone is a sine at 35 % of full scale with 8 ms raised-cosine edges (no clicks); 20 ms of silence
// lie between the tones of a pair. The sounds are made here from these figures alone.
//
// Run at build time (cmake/ProgramDir.cmake):  gen_sounds <program directory>/Sounds
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kAmplitude = 0.35;
constexpr double kEdgeS = 0.008;
constexpr double kGapS = 0.020;
constexpr double kPi = 3.14159265358979323846;

struct Tone {
    double hz;
    double seconds;
};

void AppendTone(std::vector<int16_t>* samples, const Tone& t) {
    const int n = static_cast<int>(std::lround(t.seconds * kRate));
    const int edge = static_cast<int>(std::lround(kEdgeS * kRate));
    for (int i = 0; i < n; ++i) {
        double gain = 1.0;
        if (i < edge) gain = 0.5 - 0.5 * std::cos(kPi * i / edge);
        else if (i >= n - edge) gain = 0.5 - 0.5 * std::cos(kPi * (n - 1 - i) / edge);
        const double v = kAmplitude * gain * std::sin(2.0 * kPi * t.hz * i / kRate);
        samples->push_back(static_cast<int16_t>(std::lround(v * 32767.0)));
    }
}

void Put16(std::string* b, uint16_t v) {
    b->push_back(static_cast<char>(v & 0xFF));
    b->push_back(static_cast<char>(v >> 8));
}
void Put32(std::string* b, uint32_t v) {
    Put16(b, static_cast<uint16_t>(v & 0xFFFF));
    Put16(b, static_cast<uint16_t>(v >> 16));
}

// The canonical 44-byte header: RIFF, a 16-byte fmt chunk (PCM), the data chunk.
std::string WaveBytes(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string b = "RIFF";
    Put32(&b, 36 + dataBytes);
    b += "WAVEfmt ";
    Put32(&b, 16);
    Put16(&b, 1);             // PCM
    Put16(&b, 1);             // mono
    Put32(&b, kRate);
    Put32(&b, kRate * 2);     // bytes per second
    Put16(&b, 2);             // bytes per frame
    Put16(&b, 16);            // bits per sample
    b += "data";
    Put32(&b, dataBytes);
    for (int16_t s : samples) Put16(&b, static_cast<uint16_t>(s));
    return b;
}

bool WriteSound(const std::filesystem::path& file, const std::vector<Tone>& tones) {
    std::vector<int16_t> samples;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        if (i > 0) samples.insert(samples.end(), static_cast<std::size_t>(std::lround(kGapS * kRate)), 0);
        AppendTone(&samples, tones[i]);
    }
    const std::string bytes = WaveBytes(samples);
    // A temporary file renamed over the old one: a stopped build leaves no half-written sound.
    const std::filesystem::path tmp = file.string() + ".tmp";
    std::FILE* f = std::fopen(tmp.string().c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) {
        std::filesystem::remove(tmp);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sounds <folder>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const struct {
        const char* file;
        std::vector<Tone> tones;
    } sounds[] = {
        {"ID_WAVE_OK1.wav", {{1046.5, 0.120}}},
        {"ID_WAVE_OK2.wav", {{784.0, 0.090}, {1046.5, 0.140}}},
        {"ID_WAVE_FEHLER2.wav", {{440.0, 0.130}, {311.1, 0.200}}},
    };
    for (const auto& s : sounds) {
        if (!WriteSound(dir / s.file, s.tones)) {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", (dir / s.file).string().c_str());
            return 1;
        }
    }
    return 0;
}
