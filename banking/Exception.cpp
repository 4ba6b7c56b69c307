/*
 * Fills message templates by replacing their markers with the arguments in order.
 */
#include "Exception.h"

namespace bq {

std::string Formatar(const std::string& modelo, std::initializer_list<std::string> argumentos)
{
    std::string r;
    auto arg = argumentos.begin();
    for (std::size_t i = 0; i < modelo.size(); ++i) {
        if (modelo[i] == '%' && i + 1 < modelo.size()
            && (modelo[i + 1] == 's' || modelo[i + 1] == 'd')) {
            // A marker without an argument left vanishes: "%s/%d" with only "7" gives "7/".
            if (arg != argumentos.end())
                r += *arg++;
            ++i;
        } else {
            r.push_back(modelo[i]);
        }
    }
    return r;
}

} // namespace bq
