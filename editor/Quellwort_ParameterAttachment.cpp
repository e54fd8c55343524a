/*
 * Holds the link between one parameter, looked up by ID, and one listener. The framework
 * attachment calls valueChanged, which passes the value on to the listener; writes from the widget
 * go the other way through the same attachment. Attaching comes first, in the constructor, and
 * setListener then delivers the current value, so a widget needs no separate read at start-up.
 */
#include "editor/Quellwort_ParameterAttachment.h"

namespace quellwort
{
Quellwort_ParameterAttachment::Quellwort_ParameterAttachment (
    juce::AudioProcessorValueTreeState& parameterState, const juce::String& parameterID)
    : state (&parameterState)
{
    attachTo (parameterID);
}

Quellwort_ParameterAttachment::~Quellwort_ParameterAttachment()
{
    detach();
}

// A listener already set is kept, but it hears of the new parameter only at its next change or at
// another setListener call.
void Quellwort_ParameterAttachment::attachTo (const juce::String& parameterID)
{
    parameter = state->getParameter (parameterID);

    if (parameter == nullptr)
    {
        attachment.reset();
        return;
    }

    // unique_ptr assignment installs the new framework attachment before deleting the old one.
    attachment = std::make_unique<juce::ParameterAttachment> (
        *parameter, [this] (float newValue) { valueChanged (newValue); }, nullptr);
}

bool Quellwort_ParameterAttachment::isAttached() const noexcept
{
    return parameter != nullptr && attachment != nullptr;
}

void Quellwort_ParameterAttachment::setListener (Quellwort_ParameterListener* newListener)
{
    listener = newListener;

    if (isAttached() && listener != nullptr)
        attachment->sendInitialUpdate();
}

void Quellwort_ParameterAttachment::valueChanged (float newValue)
{
    if (isAttached() && listener != nullptr)
        listener->parameterChanged (*parameter, newValue);
}

void Quellwort_ParameterAttachment::setValue (float realValue)
{
    if (isAttached())
        attachment->setValueAsPartOfGesture (realValue);
}

void Quellwort_ParameterAttachment::setNormalisedValue (float normalisedValue)
{
    if (isAttached())
        attachment->setValueAsPartOfGesture (parameter->convertFrom0to1 (normalisedValue));
}

void Quellwort_ParameterAttachment::resetToDefault()
{
    // getDefaultValue is already normalised from 0 to 1, so it goes through the conversion in
    // setNormalisedValue rather than straight to setValue.
    if (isAttached())
        setNormalisedValue (parameter->getDefaultValue());
}

void Quellwort_ParameterAttachment::beginGesture()
{
    if (isAttached())
        attachment->beginGesture();
}

void Quellwort_ParameterAttachment::endGesture()
{
    if (isAttached())
        attachment->endGesture();
}

int Quellwort_ParameterAttachment::getNumSteps() const
{
    return isAttached() ? parameter->getNumSteps() : 0;
}

juce::String Quellwort_ParameterAttachment::getParameterID() const
{
    return isAttached() ? parameter->paramID : juce::String();
}

// The parameter pointer may stay set, since isAttached also asks for the attachment.
void Quellwort_ParameterAttachment::detach()
{
    attachment.reset();
    listener = nullptr;
}
} // namespace quellwort
