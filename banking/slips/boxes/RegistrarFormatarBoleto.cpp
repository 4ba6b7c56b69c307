/*
 * Gives registered bank classes their slip formatter. A constant table pairs class names with
 * functions of one signature, and RegistrarFormatarBoleto walks it, looking up each name and
 * storing the class again with the function set. The bank classes must be registered before this
 * runs, since a name not found is passed over without an error.
 */
#include "FormatarBoleto.h"

#include "../../BankRegistry.h"

namespace bq {

namespace {
    using Formatador = void (*)(
        const TbqTitulo&, std::string&, std::string&, std::string&, std::string&, std::string&);

    struct Entrada
    {
        const char* classe;
        Formatador formatar;
    };

    // A new bank needs a row here; without one its class keeps whatever FormatarBoleto it was
    // registered with.
    constexpr Entrada kFormatadores[] = {
        { "TbqBanco001", &FormatarBoleto001 },
        { "TbqBanco004", &FormatarBoleto004 },
        { "TbqBanco021", &FormatarBoleto021 },
        { "TbqBanco033", &FormatarBoleto033 },
        { "TbqBanco094", &FormatarBoleto094 },
        { "TbqBanco104", &FormatarBoleto104 },
        { "TbqBanco212", &FormatarBoleto212 },
        { "TbqBanco224", &FormatarBoleto224 },
        { "TbqBanco237", &FormatarBoleto237 },
        { "TbqBanco246", &FormatarBoleto246 },
        { "TbqBanco275", &FormatarBoleto275 },
        { "TbqBanco329", &FormatarBoleto329 },
        { "TbqBanco341", &FormatarBoleto341 },
        { "TbqBanco347", &FormatarBoleto347 },
        { "TbqBanco356", &FormatarBoleto356 },
        { "TbqBanco399", &FormatarBoleto399 },
        { "TbqBanco409", &FormatarBoleto409 },
        { "TbqBanco422", &FormatarBoleto422 },
        { "TbqBanco453", &FormatarBoleto453 },
        { "TbqBanco457", &FormatarBoleto457 },
        { "TbqBanco479", &FormatarBoleto479 },
        { "TbqBanco604", &FormatarBoleto604 },
        { "TbqBanco643", &FormatarBoleto643 },
        { "TbqBanco653", &FormatarBoleto653 },
        { "TbqBanco707", &FormatarBoleto707 },
        { "TbqBanco745", &FormatarBoleto745 },
        { "TbqBanco748", &FormatarBoleto748 },
        { "TbqBanco756", &FormatarBoleto756 },
    };
} // namespace

void RegistrarFormatarBoleto(BankRegistry& registro)
{
    for (const Entrada& e : kFormatadores) {
        const auto atual = registro.Procurar(e.classe);
        if (!atual)
            continue;
        // Working on a copy of the whole record carries its other members over into the new
        // registration.
        TbqBancoClasse classe = *atual;
        classe.FormatarBoleto = e.formatar;
        // The name is already taken at this point, so Registrar has to accept a repeated name and
        // let the later record win.
        registro.Registrar(e.classe, std::move(classe));
    }
}

} // namespace bq
