#include "serve/qr_code.h"

#include <qrencode.h>

#include <memory>

#include "host/host_error.h"

namespace {

constexpr int quiet_zone = 4;  // modules of light around the code, as scanners expect
constexpr const char* black_on_white = "\x1b[30;107m";
constexpr const char* plain = "\x1b[0m";

}  // namespace

std::string terminal_qr_code(const std::string& text, bool colours) {
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    // The text is not named: it may hold a secret.
    if (!code)
        throw HostError("cannot draw a QR code of " + std::to_string(text.size()) + " bytes");
    const int width = code->width;
    // Bit 0 of each of libqrencode's module bytes: dark.
    auto dark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < width && (code->data[y * width + x] & 1);
    };
    std::string drawn;
    for (int y = -quiet_zone; y < width + quiet_zone; y += 2) {
        if (colours) drawn += black_on_white;
        for (int x = -quiet_zone; x < width + quiet_zone; ++x) {
            bool top = dark(x, y), bottom = dark(x, y + 1);
            drawn += top && bottom ? "\u2588" : top ? "\u2580" : bottom ? "\u2584" : " ";
        }
        if (colours) drawn += plain;
        drawn += '\n';
    }
    return drawn;
}
