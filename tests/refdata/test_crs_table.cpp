// The shipped table of built-in systems: its telling rows, the order of its areas and the soundness of
// every row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "refdata/crs_table.h"
#include "refdata/user_systems.h"

namespace {

// The areas of the area lists, in the order in which the table must bring them first.
const std::vector<std::string> kAreaOrder = {
    "Afghanistan", "Albania", "Algeria", "American Samoa", "Andorra", "Angola", "Anguilla",
    "Antigua and Barbuda", "Argentina", "Armenia", "Aruba", "Australia", "Austria", "Azerbaijan",
    "Bahamas", "Bahrain", "Bangladesh", "Barbados", "Belarus", "Belgium", "Belize", "Benin",
    "Bermuda", "Bhutan", "Bolivia", "Bosnia and Herzegovina", "Botswana", "Bouvet Island", "Brazil",
    "Br. Ind. Ocean Terr. (UK)", "Brunei Darussalam", "Bulgaria", "Burkina Faso", "Burundi",
    "Cambodia", "Cameroon", "Canada", "Cape Verde", "Cayman Islands", "Central African Republic",
    "Chad", "Chile", "China", "Christmas Island", "Cocos (Keeling) Islands", "Colombia", "Comoros",
    "Congo", "Congo, Democratic Rep. (Zaire)", "Cook Islands", "Costa Rica",
    "Cote d'Ivoire (Ivory Coast)", "Croatia", "Cuba", "Cyprus", "Czech Republic", "Denmark",
    "Djibouti", "Dominica", "Dominican Republic", "East Timor", "Ecuador", "Egypt", "El Salvador",
    "Equatorial Guinea", "Eritrea", "Estonia", "Ethiopia", "Falkland Islands (Malvinas)",
    "Faroe Island", "Fiji", "Finland", "France", "French Guiana", "French Polynesia",
    "French Southern Territories", "Gabon", "Gambia", "Georgia", "Germany", "Ghana", "Gibraltar",
    "Greece", "Greenland", "Grenada", "Guadeloupe", "Guam", "Guatemala", "Guernsey", "Guinea",
    "Guinea-Bissau", "Guyana", "Haiti", "Heard and McDonald Islands", "Honduras", "Hong Kong",
    "Hungary", "Iceland", "India", "Indonesia", "Iran", "Iraq", "Ireland", "Israel", "Italy",
    "Jamaica", "Japan", "Jersey", "Jordan", "Kazakhstan", "Kenya", "Kiribati",
    "Korea, Republic of (South)", "Korea, Dem. People's Rep. (North)", "Kuwait", "Kyrgyzstan",
    "Lao, People's Democratic Rep.", "Latvia", "Lebanon", "Lesotho", "Liberia",
    "Libyan Arab Jamahiriya", "Liechtenstein", "Lithuania", "Luxembourg", "Macau", "Macedonia",
    "Madagascar", "Malawi", "Malaysia", "Maldives", "Mali", "Malta", "Marshall Islands",
    "Martinique", "Mauritania", "Mauritius", "Mayotte", "Mexico", "Micronesia, Federated States of",
    "Moldova, Republic of", "Monaco", "Mongolia", "Montenegro", "Montserrat", "Morocco",
    "Mozambique", "Myanmar (Burma)", "Namibia", "Nauru", "Nepal", "Netherlands",
    "Netherlands Antilles", "New Caledonia", "New Zealand", "Nicaragua", "Niger", "Nigeria", "Niue",
    "Norfolk Islands", "Northern Mariana Islands", "Norway", "Oman", "Pakistan", "Palau",
    "Palestine", "Panama", "Papua New Guinea", "Paraguay", "Peru", "Philippines", "Pitcairn",
    "Poland", "Portugal", "Puerto Rico", "Qatar", "Reunion", "Romania", "Russian Federation",
    "Rwanda", "Saint Helena", "Saint Kitts and Nevis", "Saint Lucia", "Saint Pierre and Miquelon",
    "Saint Vincent and the Grenadines", "Samoa", "San Marino", "Sao Tome and Principe",
    "Saudi Arabia", "Senegal", "Serbia", "Seychelles", "Sierra Leone", "Singapore", "Slovakia",
    "Slovenia", "Solomon Islands", "Somalia", "South Africa",
    "South Georgia and South Sandwich Isl.", "Spain", "Sri Lanka", "Sudan", "Suriname", "Svalbard",
    "Swaziland", "Sweden", "Switzerland", "Syrian Arab Republic", "Taiwan, Republic of China",
    "Tajikistan", "Tanzania, United Republic of", "Thailand", "Togo", "Tokelau", "Tonga",
    "Trinidad and Tobago", "Tunisia", "Turkey", "Turkmenistan", "Turks and Caicos Islands",
    "Tuvalu", "Uganda", "Ukraine", "United Arab Emirates", "United Kingdom",
    "UK Minor Outlying Islands", "United States - Alabama", "United States - Alaska",
    "United States - Arizona", "United States - Arkansas", "United States - California",
    "United States - Colorado", "United States - Connecticut", "United States - Delaware",
    "United States - Florida", "United States - Georgia", "United States - Hawaii",
    "United States - Idaho", "United States - Illinois", "United States - Indiana",
    "United States - Iowa", "United States - Kansas", "United States - Kentucky",
    "United States - Louisiana", "United States - Maine", "United States - Maryland",
    "United States - Massachusetts", "United States - Michigan", "United States - Minnesota",
    "United States - Mississippi", "United States - Missouri", "United States - Montana",
    "United States - Nebraska", "United States - Nevada", "United States - New Hampshire",
    "United States - New Jersey", "United States - New Mexico", "United States - New York",
    "United States - North Carolina", "United States - North Dakota", "United States - Ohio",
    "United States - Oklahoma", "United States - Oregon", "United States - Pennsylvania",
    "United States - Rhode Island", "United States - South Carolina",
    "United States - South Dakota", "United States - Tennessee", "United States - Texas",
    "United States - Utah", "United States - Vermont", "United States - Virginia",
    "United States - Washington", "United States - West Virginia", "United States - Wisconsin",
    "United States - Wyoming", "United States", "United States Minor Outlying Islands", "Uruguay",
    "Uzbekistan", "Vanuatu", "Venezuela", "Viet Nam", "Virgin Islands (Br)", "Virgin Islands (US)",
    "Wallis and Futuna", "Western Sahara", "Yemen", "Zambia", "Zimbabwe", "Africa", "Antarctica",
    "Arctic", "Asia", "Europe", "North America", "South America", "World",
};

const std::set<std::string> kContinents = {"Africa",        "Antarctica",    "Arctic", "Asia",
                                           "Europe",        "North America", "South America",
                                           "World"};

const CrsRecord* FindBuiltin(const char* area, const char* datum, const char* projection) {
    const int32_t i = FindCrs(CrsTable, kBuiltinCrsCount, area, datum, projection);
    return i < 0 ? nullptr : &CrsTable[i];
}

bool Terminated(const char* field, std::size_t size) { return std::memchr(field, 0, size) != nullptr; }

struct TellingRow {
    const char* datum;
    const char* ellipsoid;
    double a, b;
    double shift[7];
    const char* projection;
    int32_t type;
    double p[8];
    int32_t epsg;
};

const TellingRow kTelling[] = {
    {"DHDN (Bessel 1841)", "Bessel 1841", 6377397.15508, 6356078.9629,
     {598.1, 73.7, 418.2, -0.202, -0.045, 2.455, 6.7}, "GK Zone 3 (CM 9E)", 1,
     {9.0, 0.0, 1.0, 3500000.0, 0.0, 0, 0, 0}, 31467},
    {"ETRS89 (GRS 80)", "GRS 80", 6378137.0, 6356752.31414, {0, 0, 0, 0, 0, 0, 0}, "UTM Zone 32N", 1,
     {9.0, 0.0, 0.9996, 500000.0, 0.0, 0, 0, 0}, 25832},
    {"ETRS89 (GRS 80)", "GRS 80", 6378137.0, 6356752.31414, {0, 0, 0, 0, 0, 0, 0}, "ETRS89-LCC", 6,
     {10.0, 52.0, 35.0, 65.0, 4000000.0, 2800000.0, 0, 0}, 3034},
};

TEST(BuiltinCrsTable, TellingRowsEqualFieldForField) {
    for (const auto& t : kTelling) {
        SCOPED_TRACE(t.projection);
        const CrsRecord* r = FindBuiltin("Germany", t.datum, t.projection);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->ellipsoid, t.ellipsoid);
        EXPECT_EQ(double(r->a), t.a);
        EXPECT_EQ(double(r->b), t.b);
        const double shift[7] = {r->dx, r->dy, r->dz, r->rx, r->ry, r->rz, r->ds};
        for (int k = 0; k < 7; ++k) EXPECT_EQ(shift[k], t.shift[k]) << "shift " << k;
        EXPECT_EQ(r->type, t.type);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(double(r->p[k]), t.p[k]) << "p" << k;
        EXPECT_EQ(r->i0, 0);
        EXPECT_EQ(r->i1, 0);
        EXPECT_STREQ(r->flag, "de.bmp");
        EXPECT_EQ(r->epsg, t.epsg);
    }
}

TEST(BuiltinCrsTable, EveryDhdnRowOfGermanyCarriesThePublishedShift) {
    int rows = 0;
    for (int32_t i = 0; i < kBuiltinCrsCount; ++i) {
        const CrsRecord& r = CrsTable[i];
        if (std::strcmp(r.area, "Germany") != 0 || std::strcmp(r.datum, "DHDN (Bessel 1841)") != 0) continue;
        ++rows;
        EXPECT_EQ(double(r.dx), 598.1) << r.projection;
        EXPECT_EQ(double(r.dy), 73.7);
        EXPECT_EQ(double(r.dz), 418.2);
        EXPECT_EQ(double(r.rx), -0.202);
        EXPECT_EQ(double(r.ry), -0.045);
        EXPECT_EQ(double(r.rz), 2.455);
        EXPECT_EQ(double(r.ds), 6.7);
    }
    EXPECT_GE(rows, 3);
}

// Choosing an area selects its first datum and that datum's first projection: a country starts at its
// own classical datum (national, with a published shift, covering the country), with its Gauss-Krueger
// zones first; areas without one (shared or modern datums only, the states) keep alphabetical order.
TEST(BuiltinCrsTable, ChoosingAnAreaStartsAtItsOwnClassicalDatum) {
    struct Case {
        const char* area;
        const char* firstDatum;
        const char* firstProjection;
    };
    const Case cases[] = {
        {"Germany", "DHDN (Bessel 1841)", "GK Zone 1 (CM 3E)"},  // not DB_REF, the railway datum
        {"Austria", "MGI (Bessel 1841)", "Austria West"},
        {"United Kingdom", "OSGB36 (Airy 1830)", "British National Grid"},
        {"France", "NTF (Paris) (Clarke 1880 (IGN))", "Lambert Nord France"},
        {"Poland", "ETRF2000-PL (GRS 80)", "CS2000/15"},                        // no classical own datum
        {"United States - Texas", "NAD83 (GRS 80)", "Texas State Mapping System"},  // states have none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        const auto datums = CrsDatumNames(CrsTable, kBuiltinCrsCount, c.area);
        ASSERT_FALSE(datums.empty());
        EXPECT_EQ(datums[0], c.firstDatum);
        const auto projections = CrsProjectionNames(CrsTable, kBuiltinCrsCount, c.area, datums[0].c_str());
        ASSERT_FALSE(projections.empty());
        EXPECT_EQ(projections[0], c.firstProjection);
        // The other datums follow in alphabetical order.
        for (std::size_t k = 2; k < datums.size(); ++k) EXPECT_LT(datums[k - 1], datums[k]);
    }
    // Germany's classical grid: the Gauss-Krueger zones 1 to 5, then the Soldner system of Berlin.
    const auto dhdn = CrsProjectionNames(CrsTable, kBuiltinCrsCount, "Germany", "DHDN (Bessel 1841)");
    const std::vector<std::string> expected = {"GK Zone 1 (CM 3E)",  "GK Zone 2 (CM 6E)",  "GK Zone 3 (CM 9E)",
                                               "GK Zone 4 (CM 12E)", "GK Zone 5 (CM 15E)", "Soldner Berlin"};
    EXPECT_EQ(dhdn, expected);
    const CrsRecord* zone1 = FindBuiltin("Germany", "DHDN (Bessel 1841)", "GK Zone 1 (CM 3E)");
    ASSERT_NE(zone1, nullptr);
    EXPECT_EQ(zone1->type, 1);
    EXPECT_EQ(double(zone1->p[0]), 3.0);
    EXPECT_EQ(double(zone1->p[2]), 1.0);
    EXPECT_EQ(double(zone1->p[3]), 1500000.0);
    EXPECT_EQ(zone1->epsg, 5520);
    EXPECT_STREQ(zone1->flag, "de.bmp");
}

TEST(BuiltinCrsTable, AreasComeInTheOrderOfTheAreaList) {
    ASSERT_EQ(kAreaOrder.size(), 299u);
    const auto areas = CrsAreaNames(CrsTable, kBuiltinCrsCount, kAreaOrder.size() + 1);
    EXPECT_EQ(areas, kAreaOrder);
    // The continents and "World" close the table.
    EXPECT_STREQ(CrsTable[kBuiltinCrsCount - 1].area, "World");
    // Rows of one area stand together.
    std::set<std::string> closed;
    for (int32_t i = 1; i < kBuiltinCrsCount; ++i)
        if (std::strcmp(CrsTable[i].area, CrsTable[i - 1].area) != 0) {
            closed.insert(CrsTable[i - 1].area);
            EXPECT_EQ(closed.count(CrsTable[i].area), 0u) << CrsTable[i].area;
        }
}

TEST(BuiltinCrsTable, EveryRowIsSound) {
    const std::set<int32_t> known = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,   13,   15,
                                     16, 17, 18, 20, 21, 30, 33, 36, 37, 38, 39,  40,   41,   43,
                                     44, 45, 46, 1000, 1001, 1003};
    for (int32_t i = 0; i < kBuiltinCrsCount; ++i) {
        const CrsRecord& r = CrsTable[i];
        SCOPED_TRACE(std::to_string(i) + " " + r.area + " / " + r.datum + " / " + r.projection);
        ASSERT_TRUE(Terminated(r.area, sizeof r.area) && Terminated(r.datum, sizeof r.datum) &&
                    Terminated(r.ellipsoid, sizeof r.ellipsoid) &&
                    Terminated(r.projection, sizeof r.projection) && Terminated(r.flag, sizeof r.flag));
        EXPECT_NE(r.area[0], '\0');
        EXPECT_NE(r.projection[0], '\0');
        // The datum text names the ellipsoid in parentheses (the Swiss CH1903 text, which the grid's
        // direction rule reads, has no blank before them).
        const std::string datum = r.datum, ell = r.ellipsoid;
        const std::string bare = ell.size() > 2 && ell.front() == '(' ? ell.substr(1, ell.size() - 2) : ell;
        const std::string tail = (datum == "CH1903, Granit87(Bessel 1841)" ? "(" : " (") + bare + ")";
        EXPECT_TRUE(datum.size() > tail.size() &&
                    datum.compare(datum.size() - tail.size(), std::string::npos, tail) == 0);
        EXPECT_TRUE(std::isfinite(r.a) && std::isfinite(r.b));
        EXPECT_GT(r.b, 6.3e6);
        EXPECT_GE(r.a, r.b);
        EXPECT_LT(r.a, 6.4e6);
        EXPECT_EQ(known.count(r.type), 1u) << r.type;
        if (r.type != 16 && r.type != 1003) {
            EXPECT_NE(KeywordForProjectionType(r.type), nullptr);
        }
        for (double v : {r.dx, r.dy, r.dz}) {
            EXPECT_LT(std::fabs(v), 3000.0);
        }
        for (double v : {r.rx, r.ry, r.rz}) {
            EXPECT_LT(std::fabs(v), 100.0);
        }
        EXPECT_LT(std::fabs(r.ds), 300.0);
        for (int k = 0; k < 8; ++k) {
            EXPECT_TRUE(std::isfinite(double(r.p[k]))) << "p" << k;
        }
        // A code below 100000 is EPSG's, one above ESRI's; rows without one are the UTM zones of datums
        // EPSG publishes without projected systems and a few world maps.
        EXPECT_GE(r.epsg, 0);
        if (r.epsg == 0) {
            EXPECT_TRUE(std::strncmp(r.projection, "UTM Zone ", 9) == 0 || std::strcmp(r.area, "World") == 0)
                << r.projection;
        }
        if (r.epsg >= 100000) {
            EXPECT_TRUE(r.epsg >= 102000 && r.epsg < 103000) << r.epsg;
            const std::string area = r.area;
            EXPECT_TRUE(kContinents.count(area) || area == "Canada" || area == "United States") << area;
        }
        const std::string flag = r.flag;
        if (kContinents.count(r.area)) {
            EXPECT_EQ(flag, "");
        } else {
            ASSERT_GE(flag.size(), 6u);
            EXPECT_EQ(flag.substr(flag.size() - 4), ".bmp");
        }
    }
}

// A row of each projection type that only a few systems use, with its parameters as EPSG or ESRI
// define them (in the table's units: degrees, metres).
TEST(BuiltinCrsTable, RowsOfTheRarerProjectionTypes) {
    struct Case {
        const char* area;
        const char* datum;
        const char* projection;
        int32_t type;
        int32_t epsg;
        double p[5];
        int32_t i0;
    };
    const Case cases[] = {
        {"World", "WGS 84 (WGS84)", "World Sinusoidal", 33, 0, {0.0, 0.0, 0.0, 0, 0}, 0},
        {"Africa", "WGS 84 (WGS84)", "Africa Sinusoidal", 33, 102011, {15.0, 0.0, 0.0, 0, 0}, 0},
        {"Micronesia, Federated States of", "Guam 1963 (Clarke 1866)", "Yap Islands", 46, 3295,
         {138.0 + 10.0 / 60 + 7.48 / 3600, 9.0 + 32.0 / 60 + 48.15 / 3600, 40000.0, 60000.0, 0}, 0},
        // on its sphere the radius is the sphere's (choice 0)
        {"World", "Unspecified (International 1924 Authalic Sphere)", "NSIDC EASE-Grid Global", 1001, 3410,
         {0.0, 30.0, 0.0, 0.0, 0.0}, 0},
        {"World", "Unspecified (International 1924 Authalic Sphere)", "NSIDC EASE-Grid North", 1000, 3408,
         {0.0, 90.0, 0.0, 0.0, 0.0}, 0},
        {"United States", "Unspecified (Clarke 1866 Authalic Sphere)", "US National Atlas Equal Area", 1000, 2163,
         {-100.0, 45.0, 0.0, 0.0, 0.0}, 0},
        // on WGS 84's authalic sphere (choice 2)
        {"World", "WGS 84 (WGS84)", "Arden-Close", 1003, 0, {0.0, 0.0, 0.0, 2.0, 0}, 0},
        {"Netherlands", "Amersfoort (Bessel 1841)", "RD New", 12, 28992, {155000.0, 463000.0, 0, 0, 0}, 0},
        {"Netherlands", "Amersfoort (Bessel 1841)", "RD Old", 12, 28991, {0.0, 0.0, 0, 0, 0}, 0},
        // variant B (switch 0): longitude and latitude of the centre, scale, azimuth, skew angle
        {"Malaysia", "Timbalai 1948 (Everest 1830 (1967 Definition))", "RSO Borneo (m)", 41, 29873,
         {115.0, 4.0, 0.99984, 53.0 + 18.0 / 60 + 56.9537 / 3600, 53.0 + 7.0 / 60 + 48.3685 / 3600}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projection);
        const CrsRecord* r = FindBuiltin(c.area, c.datum, c.projection);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->type, c.type);
        EXPECT_EQ(r->epsg, c.epsg);
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(double(r->p[k]), c.p[k], 1e-9) << "p" << k;
        EXPECT_EQ(r->i0, c.i0);
    }
    const CrsRecord* borneo = FindBuiltin("Malaysia", "Timbalai 1948 (Everest 1830 (1967 Definition))", "RSO Borneo (m)");
    ASSERT_NE(borneo, nullptr);
    EXPECT_EQ(double(borneo->p[5]), 590476.87);
    EXPECT_EQ(double(borneo->p[6]), 442857.65);
    EXPECT_EQ(double(borneo->p[7]), 0.0);  // rotated to the skew grid
}

// The continental systems of ESRI carry their ESRI codes (100000 and above); a world system of ESRI
// with a lower code carries none, so that it is never shown as an EPSG code.
TEST(BuiltinCrsTable, EsriSystemsOfTheContinents) {
    struct Case {
        const char* area;
        const char* datum;
        const char* projection;
        int32_t epsg;
        int32_t type;
    };
    const Case cases[] = {
        {"Canada", "NAD83 (GRS 80)", "Canada Albers Equal Area Conic", 102001, 18},
        {"Canada", "NAD83 (GRS 80)", "Canada Lambert Conformal Conic", 102002, 6},
        {"United States", "NAD83 (GRS 80)", "USA Contiguous Albers Equal Area Conic", 102003, 18},
        {"North America", "NAD83 (GRS 80)", "North America Lambert Conformal Conic", 102009, 6},
        {"Africa", "WGS 84 (WGS84)", "Africa Albers Equal Area Conic", 102022, 18},
        {"Asia", "WGS 84 (WGS84)", "Asia North Lambert Conformal Conic", 102027, 6},
        {"Europe", "ED50 (International 1924)", "Europe Albers Equal Area Conic", 102013, 18},
        {"Europe", "ED50 (International 1924)", "Europe Lambert Conformal Conic", 102014, 6},
        {"South America", "SAD69 (South American 1969)", "South America Albers Equal Area Conic", 102033, 18},
        {"World", "WGS 84 (WGS84)", "World Sinusoidal", 0, 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projection);
        const CrsRecord* r = FindBuiltin(c.area, c.datum, c.projection);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->epsg, c.epsg);
        EXPECT_EQ(r->type, c.type);
    }
    // Europe's systems on ED50 carry ED50's shift of the other European rows.
    const CrsRecord* albers = FindBuiltin("Europe", "ED50 (International 1924)", "Europe Albers Equal Area Conic");
    ASSERT_NE(albers, nullptr);
    EXPECT_NE(double(albers->dx), 0.0);
    int esri = 0;
    for (int32_t i = 0; i < kBuiltinCrsCount; ++i) esri += CrsTable[i].epsg >= 100000;
    EXPECT_GE(esri, 19);
}

// The ellipsoids of the table with their axes; rows of an ellipsoid may round its axes differently by
// less than a centimetre (Bessel 1841). Left out for want of a system the program can carry: ATS77,
// Everest 1830 (Definition), Clarke 1866 Michigan, War Office 1924 and Fischer 1960 Modified (their
// datums have no published shift to WGS 84 and their grids are in feet or yards) and Everest 1956
// India (not an ellipsoid of the EPSG dataset).
TEST(BuiltinCrsTable, EllipsoidsAndTheirAxes) {
    const std::map<std::string, std::pair<double, double>> expected = {
        {"International 1924", {6378388.0, 6356911.94613}},
        {"WGS84", {6378137.0, 6356752.31425}},
        {"GRS 80", {6378137.0, 6356752.31414}},
        {"Krassovski 1940", {6378245.0, 6356863.01877}},
        {"Clarke 1880 (RGS)", {6378249.145, 6356514.86955}},
        {"Clarke 1880 (IGN)", {6378249.2, 6356515.0}},
        {"Clarke 1866", {6378206.4, 6356583.8}},
        {"South American 1969", {6378160.0, 6356774.7192}},
        {"Australian National", {6378160.0, 6356774.7192}},
        {"Bessel 1841", {6377397.155, 6356078.963}},
        {"Everest 1830 (1937 Adjustment)", {6377276.345, 6356075.41314}},
        {"WGS72", {6378135.0, 6356750.52002}},
        {"Clarke 1880 (Arc)", {6378249.145, 6356514.96657}},
        {"Everest 1830 (1967 Definition)", {6377298.556, 6356097.5503}},
        {"CGCS2000", {6378137.0, 6356752.31414}},
        {"Helmert 1906", {6378200.0, 6356818.16963}},
        {"War Office 1924 (McCaw)", {6378300.0, 6356751.68919}},
        {"GRS 1967", {6378160.0, 6356774.516}},
        {"Danish 1876", {6377019.27, 6355762.5391}},
        {"Everest 1830 (1975 Definition)", {6377299.151, 6356098.1451}},
        {"Indonesian National 1974", {6378160.0, 6356774.50409}},
        {"Modified Airy", {6377340.189, 6356034.44793}},
        {"(Clarke 1880 (Benoit))", {6378300.789, 6356566.435}},  // EPSG's minor axis
        {"Everest 1948 (W. Malaysia & Singapore)", {6377304.063, 6356103.039}},
        {"Hough 1960", {6378270.0, 6356794.34343}},
        {"Bessel 1841 Namibia", {6377483.865, 6356165.38297}},
        {"Modified Bessel", {6377492.0176, 6356173.5076}},
        {"Everest 1830 (1962 Definition)", {6377301.243, 6356100.23017}},
        {"Clarke 1858/II sol.", {6378293.637, 6356617.979}},
        {"Airy 1830", {6377563.396, 6356256.90923}},
        {"Clarke 1866 Authalic Sphere", {6370997.0, 6370997.0}},
        {"Hughes 1980", {6378273.0, 6356889.44899}},
        {"International 1924 Authalic Sphere", {6371228.0, 6371228.0}},
        {"GSK-2011", {6378136.5, 6356751.75796}},  // the Russian datum of 2011
    };
    std::set<std::string> found;
    for (int32_t i = 0; i < kBuiltinCrsCount; ++i) {
        const CrsRecord& r = CrsTable[i];
        found.insert(r.ellipsoid);
        const auto it = expected.find(r.ellipsoid);
        ASSERT_NE(it, expected.end()) << r.ellipsoid;
        EXPECT_NEAR(double(r.a), it->second.first, 0.01) << r.ellipsoid;
        EXPECT_NEAR(double(r.b), it->second.second, 0.01) << r.ellipsoid;
    }
    for (const auto& [name, axes] : expected) EXPECT_EQ(found.count(name), 1u) << name;
}

// Areas that have only small territories or a classical datum without projected systems of its own:
// the UTM zones of the datums EPSG publishes there (no code) and of WGS 84 (its EPSG codes).
TEST(BuiltinCrsTable, SmallTerritoriesHaveTheirDatumsAndUtmZones) {
    struct Case {
        const char* area;
        const char* datum;
        const char* projection;
        int32_t epsg;
        double centralMeridian;
        double falseNorthing;
        const char* flag;
    };
    const Case cases[] = {
        {"Bouvet Island", "WGS 84 (WGS84)", "UTM Zone 31S", 32731, 3.0, 10000000.0, "bv.bmp"},
        {"Br. Ind. Ocean Terr. (UK)", "Diego Garcia 1969 (International 1924)", "UTM Zone 43S", 0, 75.0, 10000000.0,
         "io.bmp"},
        {"Br. Ind. Ocean Terr. (UK)", "WGS 84 (WGS84)", "UTM Zone 43S", 32743, 75.0, 10000000.0, "io.bmp"},
        {"Heard and McDonald Islands", "WGS 84 (WGS84)", "UTM Zone 43S", 32743, 75.0, 10000000.0, "hm.bmp"},
        {"Liberia", "Liberia 1964 (Clarke 1880 (RGS))", "UTM Zone 29N", 0, -9.0, 0.0, "lr.bmp"},
        {"Liberia", "WGS 84 (WGS84)", "UTM Zone 29N", 32629, -9.0, 0.0, "lr.bmp"},
        {"UK Minor Outlying Islands", "Ascension Island 1958 (International 1924)", "UTM Zone 28S", 0, -15.0,
         10000000.0, "gb.bmp"},
        {"UK Minor Outlying Islands", "Tristan 1968 (International 1924)", "UTM Zone 28S", 0, -15.0, 10000000.0,
         "gb.bmp"},
        {"Marshall Islands", "Marshall Islands 1960 (Hough 1960)", "UTM Zone 58N", 0, 165.0, 0.0, "mh.bmp"},
        {"Trinidad and Tobago", "Trinidad 1903 (Clarke 1858/II sol.)", "UTM Zone 20N", 0, -63.0, 0.0, "tt.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " / " + c.datum);
        const CrsRecord* r = FindBuiltin(c.area, c.datum, c.projection);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->epsg, c.epsg);
        EXPECT_EQ(r->type, 1);
        EXPECT_EQ(double(r->p[0]), c.centralMeridian);
        EXPECT_EQ(double(r->p[1]), 0.0);
        EXPECT_EQ(double(r->p[2]), 0.9996);
        EXPECT_EQ(double(r->p[3]), 500000.0);
        EXPECT_EQ(double(r->p[4]), c.falseNorthing);
        EXPECT_STREQ(r->flag, c.flag);
    }
    // Liberia 1964 carries EPSG's published shift to WGS 84.
    const CrsRecord* liberia = FindBuiltin("Liberia", "Liberia 1964 (Clarke 1880 (RGS))", "UTM Zone 29N");
    ASSERT_NE(liberia, nullptr);
    EXPECT_EQ(double(liberia->dx), -90.0);
    EXPECT_EQ(double(liberia->dy), 40.0);
    EXPECT_EQ(double(liberia->dz), 88.0);
}

// Both help pages name the number of built-in systems the table holds.
TEST(BuiltinCrsTable, HelpPagesNameTheNumberOfBuiltInSystems) {
    std::string here = __FILE__;
    here.erase(here.rfind("/tests/"));
    const std::string count = std::to_string(kBuiltinCrsCount);
    for (const char* page : {"/help/BRELMOND/index.html", "/help/BRELMONDE/index.html"}) {
        std::ifstream in(here + page);
        ASSERT_TRUE(in.good()) << page;
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("<span class=\"crs-count\">" + count + "</span>"), std::string::npos) << page;
    }
}

TEST(BuiltinCrsTable, NoTwoRowsShareAreaDatumAndProjection) {
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (int32_t i = 0; i < kBuiltinCrsCount; ++i) {
        const CrsRecord& r = CrsTable[i];
        EXPECT_TRUE(seen.emplace(r.area, r.datum, r.projection).second)
            << r.area << " / " << r.datum << " / " << r.projection;
    }
}

TEST(BuiltinCrsTable, ListsOfTheShippedTableFitTheirLimits) {
    const auto areas = CrsAreaNames(CrsTable, kBuiltinCrsCount, kCrsTableSize);
    EXPECT_LE(areas.size(), kMaxAreaNames);
    for (const auto& area : areas) {
        const auto datums = CrsDatumNames(CrsTable, kBuiltinCrsCount, area.c_str(), kCrsTableSize);
        EXPECT_LE(datums.size(), kMaxDatumNames) << area;
        for (const auto& datum : datums) EXPECT_LE(datum.size(), 63u) << datum;
        for (const auto& datum : datums)
            EXPECT_LE(CrsProjectionNames(CrsTable, kBuiltinCrsCount, area.c_str(), datum.c_str(),
                                         kCrsTableSize)
                          .size(),
                      kMaxProjectionNames)
                << area << " / " << datum;
    }
}

TEST(BuiltinCrsTable, UserSlotsFollowTheBuiltinRows) {
    EXPECT_EQ(kCrsTableSize, kBuiltinCrsCount + 100);
    EXPECT_GE(CrsCount, kBuiltinCrsCount);
    for (int32_t i = kBuiltinCrsCount; i < kCrsTableSize; ++i) EXPECT_EQ(CrsTable[i].area[0], '\0');
}

// The compiled-in rows are the text table data/systems/crs_table.txt, row for row and value for value.
TEST(BuiltinCrsTable, CompiledRowsEqualTheTextTable) {
    std::string here = __FILE__;  // .../tests/refdata/test_crs_table.cpp
    here.erase(here.rfind("/tests/"));
    std::ifstream in(here + "/data/systems/crs_table.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int32_t i = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ASSERT_LT(i, kBuiltinCrsCount);
        std::vector<std::string> cells;
        std::stringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, '\t');) cells.push_back(cell);
        if (!line.empty() && line.back() == '\t') cells.push_back("");
        ASSERT_EQ(cells.size(), 26u) << line;
        const CrsRecord& r = CrsTable[i];
        SCOPED_TRACE(line);
        auto num = [&](int k) { return std::strtod(cells[k].c_str(), nullptr); };
        EXPECT_EQ(r.epsg, std::atoi(cells[0].c_str()));
        EXPECT_STREQ(r.area, cells[1].c_str());
        EXPECT_STREQ(r.datum, cells[2].c_str());
        EXPECT_STREQ(r.ellipsoid, cells[3].c_str());
        const double values[] = {r.a, r.b, r.dx, r.dy, r.dz, r.rx, r.ry, r.rz, r.ds};
        for (int k = 0; k < 9; ++k) EXPECT_EQ(values[k], num(4 + k)) << "column " << 4 + k;
        EXPECT_STREQ(r.projection, cells[13].c_str());
        EXPECT_EQ(r.type, std::atoi(cells[14].c_str()));
        for (int k = 0; k < 8; ++k) EXPECT_EQ(double(r.p[k]), num(15 + k)) << "p" << k;
        EXPECT_EQ(r.i0, std::atoi(cells[23].c_str()));
        EXPECT_EQ(r.i1, std::atoi(cells[24].c_str()));
        EXPECT_STREQ(r.flag, cells[25].c_str());
        ++i;
    }
    EXPECT_EQ(i, kBuiltinCrsCount);
}

}  // namespace
