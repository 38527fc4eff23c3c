#include "core/condition/ConditionMeter.h"

#include <algorithm>

namespace kelvaro {

ConditionReading ConditionMeter::read(ConditionTime at, const ConditionSample& sample) {
    if (kind_ == ConditionKind::NoInput && std::holds_alternative<IdleSample>(sample))
        last_ = readIdle(at, std::get<IdleSample>(sample));
    else if (kind_ == ConditionKind::ProgramEnded && std::holds_alternative<ProgramSample>(sample))
        last_ = readProgram(at, std::get<ProgramSample>(sample));
    else if (kind_ == ConditionKind::NetworkQuiet && std::holds_alternative<TrafficSample>(sample))
        last_ = readRate({at, std::get<TrafficSample>(sample).bytes, 0});
    else if (kind_ == ConditionKind::ProcessorQuiet &&
             std::holds_alternative<ProcessorSample>(sample))
        last_ = readRate({at, std::get<ProcessorSample>(sample).busy,
                              std::get<ProcessorSample>(sample).total});
    return last_;
}

ConditionReading ConditionMeter::holdingFrom(ConditionTime since,
                                             std::optional<double> value) const {
    // A condition that held before keeps its beginning.
    const ConditionTime from = last_.holdingSince ? std::min(*last_.holdingSince, since) : since;
    return {from, value};
}

// The last input is the beginning: no sample can see input between two samples, but the
// idle time it reads already counts from that input.
ConditionReading ConditionMeter::readIdle(ConditionTime at, const IdleSample& sample) {
    const ConditionTime idle = std::max(sample.idle, ConditionTime{0});
    return {at - idle, std::chrono::duration<double>(idle).count()};
}

ConditionReading ConditionMeter::readProgram(ConditionTime at, const ProgramSample& sample) {
    if (sample.running > 0) return {std::nullopt, static_cast<double>(sample.running)};
    return holdingFrom(at, 0.0);
}

ConditionReading ConditionMeter::readRate(Counters now) {
    if (!previous_ || now.at <= previous_->at) {
        if (!previous_) previous_ = now;  // the first counters only begin an interval
        return last_;
    }
    const Counters before = *previous_;
    // Counters that went back (an interface gone, a wrap) tell nothing good: a break.
    if (now.first < before.first || now.second < before.second) {
        previous_ = now;
        return {};
    }
    const std::uint64_t amount = now.first - before.first;
    const auto ms = static_cast<std::uint64_t>((now.at - before.at).count());
    const auto threshold = static_cast<std::uint64_t>(std::max(threshold_, 0));
    if (kind_ == ConditionKind::NetworkQuiet) {
        previous_ = now;
        const double rate = static_cast<double>(amount) * 1000.0 / kBytesPerKilobyte /
                            static_cast<double>(ms);
        // Below the threshold, in whole numbers so that the edge is exact.
        const bool quiet = amount * 1000 < threshold * kBytesPerKilobyte * ms;
        return quiet ? holdingFrom(before.at, rate) : ConditionReading{std::nullopt, rate};
    }
    const std::uint64_t total = now.second - before.second;
    if (total == 0) return last_;  // too soon for the system to have counted anything
    previous_ = now;
    const double percent = static_cast<double>(amount) * 100.0 / static_cast<double>(total);
    const bool quiet = amount * 100 < threshold * total;
    return quiet ? holdingFrom(before.at, percent) : ConditionReading{std::nullopt, percent};
}

}  // namespace kelvaro
