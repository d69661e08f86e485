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
    const auto areas = CrsAreaNames(CrsTable, kBuiltinCrsCount, kAreaOrder.size() + 1);
    std::map<std::string, std::size_t> place;
    for (std::size_t k = 0; k < kAreaOrder.size(); ++k) place[kAreaOrder[k]] = k;
    ASSERT_GE(areas.size(), 280u);
    std::size_t last = 0;
    for (std::size_t k = 0; k < areas.size(); ++k) {
        SCOPED_TRACE(areas[k]);
        ASSERT_EQ(place.count(areas[k]), 1u) << "area not in the list";
        if (k > 0) {
            EXPECT_GT(place[areas[k]], last);
        }
        last = place[areas[k]];
    }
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
        EXPECT_GT(r.epsg, 0);
        const std::string flag = r.flag;
        if (kContinents.count(r.area)) {
            EXPECT_EQ(flag, "");
        } else {
            ASSERT_GE(flag.size(), 6u);
            EXPECT_EQ(flag.substr(flag.size() - 4), ".bmp");
        }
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
