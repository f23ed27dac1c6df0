#pragma once
// The table of the certificate and guide layouts and the one routine every caller prints one through.
//
// A row gives the exported name (exact: case and underscores count), the document, the window the layout
// reads (the certificate window or the stand-alone one), the printer slot it prints on, its unit, the page
// geometry its caller sets before opening that printer, and its typed entry point. Only the outgoing-notes
// module registers the rows (its exports are the same entry points); a module that registers none finds no
// layout, so its callers end in their "not possible" message.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/report/text_printer.h"

class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

enum class DocumentoLayout { Certificado, Guia };
enum class FormaLayout { Janela, Avulsa };

// Page geometry the caller sets: lines always, the rest only where given ("as the printer stands" otherwise).
struct GeometriaLayout {
    int linhas = 44;
    std::optional<int> colunas;
    std::optional<report::Lpp> lpp;
    std::optional<report::Cpp> fonte;
    void aplica(report::TextPrinter& p) const;
};

using EntradaLayoutJanela = void (*)(TF_CertificadoInspecao** janela);
using EntradaLayoutAvulsa = void (*)(TF_CertificadoInspecaoAvulsa** janela);

struct LayoutImpressao {
    const char* nome;
    DocumentoLayout documento;
    FormaLayout forma;
    int impressora;  // 1: RDprint1, 2: RDprint2 (the stand-alone window has RDprint1 only)
    const char* unidade;
    GeometriaLayout geometria;
    // The geometry used instead when the window's layout_comestivel is not 0 (edible page variants).
    std::optional<GeometriaLayout> geometriaComestivel;
    EntradaLayoutJanela entradaJanela = nullptr;
    EntradaLayoutAvulsa entradaAvulsa = nullptr;
};

// The certificate rows (18).
const std::vector<LayoutImpressao>& layoutsCertificado();

// Registers rows of the module's table (the outgoing-notes module, at start-up; tests). Registering a name
// again replaces its row.
void registraLayouts(const std::vector<LayoutImpressao>& linhas);
void limpaLayouts();
// The row of exactly that name; nullptr when none.
const LayoutImpressao* buscaLayout(const QString& nome);
std::vector<QString> nomesLayouts(std::optional<DocumentoLayout> documento = {});
// The layout's name as the plant's staff know it, from its routine's: the document and the plant's form
// ("ex_impressao_certificado_sanitario_orvane_ambrosa": "Certificado Sanitário - Orvane Ambrosa").
QString nomeLayoutUsuario(const QString& rotina);

// Prints one layout from a certificate window, the way every caller does it:
// 1. finds the row (exact name; a missing name, or a row of the other window shape, raises
//    ErroCarregandoDll("erro tratado") before any job is opened);
// 2. clears ChecouDiversos and ImprimeDiversos and makes the window the module's F_CertificadoInspecao;
// 3. sets the row's geometry on the row's printer of the window, the output (preview or printer) and opens it;
// 4. calls the layout and closes the printer, also when the layout raised (the error then passes on).
// `preparaImpressora`, when given, runs after the geometry and before opening (a caller's own page rules).
void executaLayout(const QString& nome, TF_CertificadoInspecao& janela, bool visualiza,
                   const std::function<void(report::TextPrinter&)>& preparaImpressora = {});
void executaLayoutAvulso(const QString& nome, TF_CertificadoInspecaoAvulsa& janela, bool visualiza);

// The printer output of a print or a preview (tests replace it to keep the pages).
void DefineSaidaImpressaoCertificado(std::function<report::OutputOptions(bool visualiza)> saida);
report::OutputOptions saidaImpressaoCertificado(bool visualiza);
