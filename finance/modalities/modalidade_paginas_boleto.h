/*
 * Holds one constant table of control names, a row for each paying bank's slip page, and a lookup
 * that returns a pointer into it. Callers fetch the row by bank and remittance layout, then find
 * the page's controls through the names, so one handler can serve many pages. The row also carries
 * the list of checked types and the generation, which decide the branches taken in the handlers.
 * Nothing here changes at run time, so a returned pointer stays valid for the whole run.
 */
#pragma once
// The slip sub-page of each paying bank's page: its controls by name, the types whose entry is checked on
// leaving it, and which generation of page it is. One table for the page services, the handlers and their
// binding.
#include <QString>

namespace modalidade {

// A slip sub-page: its controls, the codes whose entry is checked on leaving it, and the page's ways.
struct PaginaBoleto {
    // Not unique in the table: 237 has two rows, told apart by cnab240.
    int banco;
    // Read only for 237; in the other rows it is false and boletoDe ignores it.
    bool cnab240;
    // Control names, resolved as strings at run time: the compiler does not notice a misspelt one,
    // so a control renamed on the form must be renamed here too.
    const char *edBanco, *pesqBanco, *cadBanco, *lblBanco, *edTipo, *pesqTipo, *lblTipo, *layout, *legenda,
        *entrada, *limpa, *valorGrade;
    // Codes are separated by a comma and one space. ehBoleto splits on exactly that for Primeira
    // and Bradesco, so "30,31" would count as a single code there. For Santander it does not read
    // this text at all but compares with codes of its own.
    const char* codigosBoleto;  // types whose entry is checked, as a list text
    // Selects behaviour, not only looks: how the type list is read, whether a bank is demanded
    // before the code, and which pages store the codes themselves.
    enum Geracao { Primeira, Santander, Bradesco, Regional, Safra, Sicredi } geracao;
};

// Rows are filled by position, and twelve neighbouring members are plain strings. A name left out
// or swapped still compiles but shifts the others onto the wrong controls, so a new member must be
// added at the same place in each row.
inline const PaginaBoleto kBoletos[] = {
    {237, false, "edBanco", "B_Banco_Pagfor", "SpeedButton5", "lbbanco", "dbtTipoCodBar", "psqTipoCodBar",
     "lblTipoCodBar", "rg_Linha_Barra", "lb_Linha_Barra", "ed_Codigo_Barra", "SpeedButton1",
     "dbeCampoBoletoBrd", "31", PaginaBoleto::Primeira},
    {399, false, "DBEdit13", "SpeedButton10", "SpeedButton11", "Label21", "dbtTipoCodBarHSBC",
     "psqTipoCodBarHSBC", "lblTipoCodBarHSBC", "rgTipoLayoutHSBC", "Label20", "edtCodBarHSBC",
     "SpeedButton12", "dbeCampoBoletoHSBC", "31", PaginaBoleto::Primeira},
    {1, false, "dbtCodBancoFornBB", "psqBancoBB", "cadBanco", "lblBancoForn", "dbtTipoCodBarBB",
     "psqTipoCodBarBB", "lblTipoCodBarBB", "rgTipoLayoutBB", "lblCodBarBB", "edtCodBarBB", "btnApagaCodBarBB",
     "dbeCampoBoletoBB", "30, 31", PaginaBoleto::Primeira},
    {356, false, "dbtCodBancoFornReal", "psqBancoReal", "SpeedButton15", "lblBancoFornReal",
     "dbtTipoCodBarReal", "psqTipoCodBarReal", "lblTipoCodBarReal", "rgTipoLayoutReal", "lblCodBarReal",
     "edtCodBarReal", "SpeedButton16", "dbeCampoBoletoReal", "30, 31", PaginaBoleto::Primeira},
    {409, false, "dbtCodBancoFornUnb", "psqBancoUnb", "SpeedButton17", "lblBancoFornUnb", "dbtTipoCodBarUnb",
     "psqTipoCodBarUnb", "lblTipoCodBarUnb", "rgTipoLayoutUnb", "lblCodBarUnb", "edtCodBarUnb",
     "SpeedButton18", "dbeCampoBoletoUnb", "30, 31", PaginaBoleto::Primeira},
    {745, false, "dbtCodBancoFornCtb", "psqBancoCtb", "SpeedButton19", "lblBancoFornCtb", "dbtTipoCodBarCtb",
     "psqTipoCodBarCtb", "lblTipoCodBarCtb", "rgTipoLayoutCtb", "lblCodBarCtb", "edtCodBarCtb",
     "SpeedButton20", "dbeCampoBoletouCtb", "081", PaginaBoleto::Primeira},
    {341, false, "dbtCodBancoFornItau", "psqBancoItau", "SpeedButton21", "lblBancoFornItau",
     "dbtTipoCodBarItau", "psqTipoCodBarItau", "lblTipoCodBarItau", "rgTipoLayoutItau", "lblCodBarItau",
     "edtCodBarItau", "SpeedButton22", "dbeCampoBoletoItau", "13, 19, 28, 30, 31", PaginaBoleto::Primeira},
    {33, false, "dbtCodBancoFornSantander", "psqBancoSantander", "SpeedButton14", "lblBancoFornSantander",
     "dbtTipoCodBarSantander", "psqTipoCodBarSantander", "lblTipoCodBarSantander", "rgTipoLayoutSantander",
     "lblCodBarSantander", "edtCodBarSantander", "SpeedButton23", "dbeCampoBoletoSantander", "11, 30, 31",
     PaginaBoleto::Santander},
    {237, true, "dbtCodBancoFornBradesco", "psqBancoBradesco1", "SpeedButton25", "lblBancoFornBradesco",
     "dbtTipoCodBarBradesco", "psqTipoCodBarbradesco", "lblTipoCodBarBradesco", "rgTipoLayoutBradesco",
     "Label230", "edtCodBarBradesco", "SpeedButton26", "DBEdit157", "19, 30, 31", PaginaBoleto::Bradesco},
    {756, false, "DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob", "SpeedButton31", "LblBancoFornSicoob",
     "DBEdTipoCodBarSicoob", "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob", "RdGTipoLayoutSicoob",
     "LblLayoutSicoob", "EdtCodBarraSicoob", "SpBCodigoBarraSicoob", "DBEdit184", "30, 31",
     PaginaBoleto::Regional},
    {637, false, "edtSofisaBancoFornecedorTT", "btnSofisaBancoTT", "SpeedButton36", "LblBancoFornSofisa",
     "edtSofisaTipoCodBarraTT", "btnSofisaTipoCodigoBarra", "LblTipoCodigoBarraSofisa", "rgpSofisaTipoLayout",
     "lblSofisaLayout", "edtSofisaCodBarraTT", "btnSofisaCodBarraLimpa", "edtSofisaCampoCodBarraTT", "30, 31",
     PaginaBoleto::Regional},
    {41, false, "edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT", "SpeedButton35", "LblBancoFornBanrisul",
     "edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul",
     "rgpBanrisulTipoLayout", "lblBanrisulLayout", "edtBanrisulCodBarraTT", "btnBanrisulCodBarraLimpa",
     "edtBanrisulCampoCodBarraTT", "30, 31", PaginaBoleto::Regional},
    {422, false, "edtSafraBancoFornecedorTT", "btnSafraBancoTT", "btnCadastraBancoSafra", "LblBancoFornSafra",
     "edtSafraTipoCodBarraTT", "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra", "rgpSafraTipoLayout",
     "lblSafraLayout", "edtSafraCodBarraTT", "btnSafraCodBarraLimpa", "edtSafraCampoCodBarraTT", "CAB, COB",
     PaginaBoleto::Safra},
    {748, false, "DBEdt_CodBancoFornSicredi", "SpB_BancoFornSicredi", "SpeedButton37", "LblBancoFornSicredi",
     "DBEd_TipoCodBarSicredi", "SpB_TipoCodigoBarraSicredi", "LblTipoCodigoBarraSicredi",
     "RdGTipoLayoutSicredi", "LblLayoutSicredi", "Edt_CodBarraSicredi", "SpB_CodigoBarraSicredi", "DBEdit210",
     "30, 31", PaginaBoleto::Sicredi},
};

// The slip page of a paying bank (for 237 by the remittance layout), or null.
inline const PaginaBoleto* boletoDe(int banco, const QString& leiaute) {
    // For 237, "CNAB 240" picks the row with cnab240 true, and any other layout, the empty one
    // included, picks the first row. For 341 the layout plays no part.
    for (const PaginaBoleto& p : kBoletos)
        if (p.banco == banco && (banco != 237 || p.cnab240 == (leiaute == "CNAB 240"))) return &p;
    // A bank without a slip page is an ordinary result; the bar code handlers simply return on it.
    return nullptr;
}

}  // namespace modalidade
