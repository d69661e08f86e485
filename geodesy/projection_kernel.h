// One projection formula pair with the constants of one system computed once: the per-point half of
// a formula (see projections_conformal.h for the calling convention). Each family file prepares its
// kernels from the parameters its free functions take after the point; the free functions build the
// same kernel and apply it once, so both roads give the same bits.
//
// A kernel is immutable after construction; Forward and Inverse change nothing, so one kernel serves
// any number of threads at once (a kernel around a library module that writes while converting says
// so and guards it itself).
#pragma once

#include <memory>

class ProjectionKernel {
public:
    virtual ~ProjectionKernel() = default;
    // Geographic [rad] to grid [m]; kProjOk or the formula's refusal code, as the free function.
    virtual int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const = 0;
    // Grid [m] to geographic [rad].
    virtual int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const = 0;
};

using KernelPtr = std::shared_ptr<const ProjectionKernel>;

// A kernel from a formula class whose const Forward and Inverse have the signatures above.
template <class Formula>
class FormulaKernel final : public ProjectionKernel {
public:
    template <class... Args>
    explicit FormulaKernel(Args&&... args) : formula_(static_cast<Args&&>(args)...) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const override {
        return formula_.Forward(latRad, lonRad, eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const override {
        return formula_.Inverse(eastingM, northingM, latRad, lonRad);
    }

private:
    Formula formula_;
};

template <class Formula, class... Args>
KernelPtr MakeKernel(Args&&... args) {
    return std::make_shared<const FormulaKernel<Formula>>(static_cast<Args&&>(args)...);
}
