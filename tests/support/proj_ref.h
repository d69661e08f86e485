// PROJ as the independent reference of the tests.
#pragma once

#include <proj.h>

#include <array>
#include <string>

namespace testref {

// A file of Debian's proj-data, whose grids are the reference of the grid and geoid tests.
inline std::string ProjData(const char* file) { return std::string(VORNEX_PROJ_DATA) + "/" + file; }

// One PROJ pipeline or CRS-to-CRS operation, owned; throws std::runtime_error when PROJ refuses it.
class ProjOp {
public:
    explicit ProjOp(const std::string& definition);
    ~ProjOp();
    ProjOp(const ProjOp&) = delete;
    ProjOp& operator=(const ProjOp&) = delete;
    // Forward (or inverse) on four coordinates; angles as the pipeline expects them.
    std::array<double, 4> Fwd(double a, double b, double c = 0.0, double t = 0.0) const;
    std::array<double, 4> Inv(double a, double b, double c = 0.0, double t = 0.0) const;
    PJ* get() const { return pj_; }

private:
    PJ_CONTEXT* ctx_ = nullptr;
    PJ* pj_ = nullptr;
};

}  // namespace testref
