#pragma once

// Told of every application preference change that is not made silently. It is not told
// which key changed: during the call the current store holds the new value and the prior
// store the old one (Prefs::GetString(key, default, true)).
class PrefListener
{
public:
    virtual ~PrefListener() = default;
    virtual void PrefsChanged() = 0;
};
