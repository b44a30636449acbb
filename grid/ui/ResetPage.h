// IResetPage: a page of the Grid Settings sheet that its Reset button puts back to the defaults.
#pragma once

class IResetPage
{
public:
    // Writes the defaults into the edited settings at once and shows them.
    virtual void Reset() = 0;

protected:
    ~IResetPage() = default;
};
