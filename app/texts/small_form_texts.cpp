// Texts of the about box, the progress window and the exit question. The window captions of the
// about box and the exit question are set by the commands that open them.
#include "app/texts/text_table.h"

namespace texts {
namespace {
constexpr Prop C = Prop::Caption;
// clang-format off
// The maker's lines of the about box: the project, its version and its rights (the sources carry no
// licence file, so none is claimed), then the sources of the shipped data with their terms, as the
// data's own records give them (data/systems/crs_table.txt, the copyright file of Debian's
// proj-data, resources/README.md and the copyright file of Debian's famfamfam-flag-png).
const TextRow kAbout[] = {
    {"Label1", C, "Geodätische 3D-Transformationen", "Geodetic 3D-Transformations"},
    {"LabelCopyright", C, "Vornex " VORNEX_VERSION " © die Vornex-Entwickler",
     "Vornex " VORNEX_VERSION " © the Vornex developers"},
    {"LabelHomepage", C,
     "Systemtabelle: EPSG Dataset v10.076, © IOGP, Nutzungsbedingungen: https://epsg.org/terms-of-use.html",
     "System table: EPSG Dataset v10.076, © IOGP, terms of use: https://epsg.org/terms-of-use.html"},
    {"LabelAboutTel", C,
     "NTv2-Gitter und EGM96: Debian-Paket proj-data; Gitter gemeinfrei, sonst MIT-Lizenz (Expat), "
     "siehe /usr/share/doc/proj-data/copyright",
     "NTv2 grids and EGM96: Debian package proj-data; grids public domain, otherwise MIT licence (Expat), "
     "see /usr/share/doc/proj-data/copyright"},
    {"LabelAboutEMail", C,
     "Weltkarte: NASA Visible Earth, frei mit Nennung der NASA; Flaggen: famfamfam (Mark James), gemeinfrei",
     "World map: NASA Visible Earth, free with credit to NASA; flags: famfamfam (Mark James), public domain"},
};
const TextRow kProgress[] = {
    {"", Prop::Form, "BRELMOND: Berechnung läuft ...", "BRELMOND: Computation running ..."},
};
const TextRow kEnde[] = {
    {"Label1", C, "Programm beenden ?", "Exit program ?"},
    {"BitBtn1", C, "&Ja", "&Yes"},
    {"BitBtn2", C, "&Nein", "&No"},
};
// clang-format on
}  // namespace

std::span<const TextRow> AboutBoxTexts() { return kAbout; }
std::span<const TextRow> ProgressTexts() { return kProgress; }
std::span<const TextRow> EndeTexts() { return kEnde; }

}  // namespace texts
