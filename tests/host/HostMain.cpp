/*
 * Scans the given bundle, inspects one instance, then reads the module's factory and prints one
 * report, exiting with 2 on wrong usage and 1 when a step fails.
 */
#include "HostProcess.h"
#include "HostReport.h"
#include "ModuleFactory.h"
#include "PluginHost.h"

#include <iostream>

// tolvane-host BUNDLE: loads a VST3 bundle as a DAW does and prints what the host sees.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: tolvane-host PATH.vst3\n";
        return 2;
    }

    // Before the framework starts, because XInitThreads must precede any other Xlib call.
    quellwort::hosting::prepareHostProcess();
    const juce::ScopedJuceInitialiser_GUI framework;
    // An absolute argument is taken as it stands.
    const auto bundle = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    quellwort::hosting::PluginHost host;
    if (! host.scan (bundle))
    {
        std::cerr << host.getError() << "\n";
        return 1;
    }

    auto instance = host.createInstance();
    if (instance == nullptr)
    {
        std::cerr << "Cannot create an instance: " << host.getError() << "\n";
        return 1;
    }

    const auto view = quellwort::hosting::inspect (*instance, host.getDescription());
    instance.reset();

    const auto factory = quellwort::hosting::readFactory (bundle);
    // Printed even when the factory did not load; only the exit code tells.
    std::cout << quellwort::hosting::formatReport (bundle, factory, view);
    return factory.loaded ? 0 : 1;
}
