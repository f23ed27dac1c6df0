#include "printing/guides/layouts_guia.h"

using report::Cpp;
using report::Lpp;

namespace {

// Every guide's printer is first set to 44 lines of 136 columns; a row gives what its form changes.
GeometriaLayout g(int linhas = 44, int colunas = 136, std::optional<Lpp> lpp = {}, std::optional<Cpp> fonte = {}) {
    return GeometriaLayout{linhas, colunas, lpp, fonte};
}

}  // namespace

const std::vector<LayoutImpressao>& layoutsGuia() {
    using D = DocumentoLayout;
    using F = FormaLayout;
    static const std::vector<LayoutImpressao> linhas = {
        {"ex_ImpressaoGuiaTransitoCaldrun", D::Guia, F::Janela, 1, "U_ImpressaoGuiaTransitoCaldrun", g(), {},
         imprimirGuiaCaldrun},
        {"ex_impressao_guia_transito_caldrun_nordelia", D::Guia, F::Janela, 1, "U_ImpressaoGuiaTransitoCaldrunNordelia",
         g(48), {}, imprimirGuiaCaldrunNordelia},
        {"ex_impressao_guia_transito_velcaro", D::Guia, F::Janela, 1, "U_Impressao_Guia_Transito_Velcaro",
         g(44, 160, Lpp::Seis, Cpp::S20cpp), {}, imprimirGuiaVelcaro},
        {"ex_impressao_guia_transito_zarembo", D::Guia, F::Janela, 1, "U_Impressao_Guia_Transito_Zarembo", g(), {},
         imprimirGuiaZarembo},
        {"ex_impressao_guia_transito_wistrel", D::Guia, F::Janela, 1, "U_ImpressaoGuiaTransitoWistrel",
         g(64, 160, Lpp::Oito, Cpp::S17cpp), {}, imprimirGuiaWistrel},
        {"ex_ImpressaoGuiaTransitoKesTril", D::Guia, F::Janela, 1, "U_ImpressaoGuiaTransitoKesTril",
         g(48, 136, Lpp::Seis, Cpp::S17cpp), {}, imprimirGuiaKestril},
        {"ex_impressao_guia_transito_umbrel", D::Guia, F::Janela, 1, "U_Impressao_Guia_Transito_Umbrel", g(), {},
         imprimirGuiaUmbrel},
        {"ex_impressao_guia_transito_orvane", D::Guia, F::Janela, 1, "U_Impressao_Guia_Transito_Orvane",
         g(57, 155, Lpp::Oito, Cpp::S20cpp), {}, imprimirGuiaOrvane},
        {"ex_impressao_guia_transito_orvane_ambrosa", D::Guia, F::Janela, 1, "U_Impressao_Guia_Transito_Orvane_Ambrosa",
         g(57, 155, Lpp::Oito, Cpp::S20cpp), {}, imprimirGuiaOrvaneAmbrosa},
        {"ex_ImpressaoGuiaTransitoOrvaneVelcaro", D::Guia, F::Janela, 1, "U_ImpressaoGuiaTransitoOrvaneVelcaro",
         g(57, 155, Lpp::Oito, Cpp::S20cpp), {}, imprimirGuiaOrvaneVelcaro},
        {"ex_impressao_guia_transito_selvor", D::Guia, F::Janela, 2, "U_Impressao_Guia_Transito_Selvor", g(), {},
         imprimirGuiaSelvor},
        {"ex_impressao_guia_transito_selvornorte", D::Guia, F::Janela, 2, "U_Impressao_Guia_Transito_SelvorNorte", g(),
         {}, imprimirGuiaSelvorNorte},
        {"ex_impressao_guia_transito_dravikdravik", D::Guia, F::Janela, 2, "U_Impressao_Guia_Transito_Dravik", g(), {},
         imprimirGuiaDravik},
        {"ex_impressao_guia_transito_avulso_dravik", D::Guia, F::Avulsa, 1, "U_Impressao_Guia_Transito_Avulso_Dravik",
         g(), {}, nullptr, imprimirGuiaAvulsoDravik},
        {"ex_impressao_guia_transito_tamaru", D::Guia, F::Janela, 2, "U_Impressao_Guia_Transito_Tamaru", g(), {},
         imprimirGuiaTamaru},
        {"ex_impressao_guia_transito_tamaru_para", D::Guia, F::Janela, 2, "U_Impressao_Guia_Transito_Tamaru_Para", g(51),
         {}, imprimirGuiaTamaruPara},
        {"ex_impressao_guia_transito_gorvanta", D::Guia, F::Janela, 2, "U_Impressao_Guia_Transito_Gorvanta", g(), {},
         imprimirGuiaGorvanta},
        {"ex_impressao_guia_transito_halmir", D::Guia, F::Janela, 2, "U_Impressao_Guia_Transito_Halmir",
         g(51, 136, Lpp::Seis, Cpp::S17cpp), {}, imprimirGuiaHalmir},
        {"ex_impressao_guia_transito_mervatos", D::Guia, F::Janela, 1, "U_ImpressaoGuiaTransitoMervatos",
         g(44, 136, Lpp::Seis, Cpp::S17cpp), g(63, 140, Lpp::Oito, Cpp::S17cpp), imprimirGuiaMervatos},
        {"ex_impressao_guia_transito_plen_via", D::Guia, F::Janela, 1, "U_ImpressaoGuiaTransitoPlenvia",
         g(44, 137, Lpp::Seis, Cpp::S17cpp), {}, imprimirGuiaPlenvia},
    };
    return linhas;
}
