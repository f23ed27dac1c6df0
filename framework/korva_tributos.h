#pragma once
// Tax helpers the note windows call while they tax an item or decide whether to consult the tax
// authority, and the consumption-tax reform (IBS/CBS): whether and from when it is in force, the check of
// an item against its rules and the item calculation. The rules and rates live in the database package
// KORVA_FIS.PKG_REFORMA_TRIBUTARIA_CONSUMO; these routines bind the item's values and hand back its
// answers.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace ui {
class DBEdit;
}

// ST/DIEF operation of a nature of operation: the one without tax substitution when `valorImposto` is 0,
// else the one with it; null when no nature of those kinds has that code. `tiposNatureza` is a list of
// quoted kinds written by the calling code ("'DE'", "'DE','DS'"), never user input.
QVariant OperacaoSTDIEF(const QString& tiposNatureza, double naturezaOperacao, double valorImposto);

// True for a monophasic-taxation situation whose last two digits are 02, 15, 53 or 61.
bool CSTMonofasico(const QString& cst);

// 1 when the product (kind "P") is a fuel taxed monophasically.
int ProdutoTributacaoMonofasica(const QString& tipo, double sequencialProduto);

// Taxable unit of the product's fiscal classification; empty when either is missing.
QString UnidadeTributavelProduto(double sequencialProduto);

// 1 when IPI joins the ICMS base for this product, order category and customer; 0 for an unknown product.
int SomaIPIBaseICMS(const QString& codigoProduto, double categoria, double cliente);

// Opens the deferral edit (white) when the situation allows deferral, else closes it (menu colour) and sets
// its field to 0. `diferimento` -1 reads the situation's own flag.
void HabilitaDiferimento(const QString& cst, ui::DBEdit* edit, int diferimento);

// Ad-rem ICMS rate and blend index of the fuel a material is, valid at the entry date; both 0 when none.
void DadosCombustivelANP(double& aliquotaAdrem, double& indiceMistura, const QDateTime& dataEntrada,
                         double codigoMaterial);

// Region code of the customer's state; empty when the customer has no state or the state no region.
QString RegiaoUFCliente(double codigoCliente);

// False exactly when the entity exists (id not 0) and is marked to be left out of registry consultations.
bool ConsultaSefazEntidade(double idEntidade);

// Whether the taxpayer registry is consulted for this origin ("ENTIDADE", "PEDIDO", "ROMANEIO",
// "EXPEDICAO", "FATSAIDA", "OCORIGINACAO", "FATORIGINACAO") of the company (0: the session's) and entity.
bool ConsultarSEFAZ(const QString& origem, double empresa, double idEntidade);

// Whether the reform is in force at the date (today when null); false on any error.
bool ReformaTributariaAtiva(const QDate& dataReferencia = {});

// From when the reform is in force; 31/12/2999 when that cannot be read.
QDate InicioReformaTributaria();

// Checks an item against the reform's rules from the configured start of the reform; a broken rule is
// shown in an error dialog and the caller goes on.
void ValidaRegrasReformaTributaria(const QString& ufDestino, const QString& idCidade, const QString& idCnae,
                                   const QString& idClassificacaoFiscal, const QDateTime& dataEmissao,
                                   const QString& idEntidade, int itemDevolucao);

// The item calculation of IBS/CBS: inputs, values in and out, and the answers.
struct DadosIBSCBS {
    // The item.
    QString uf_destino, id_cidade, id_cnae, id_classificacao_fiscal;
    QDateTime data_emissao;
    QString id_cclasstrib_ibs_cbs_dev = "0";  // "0": not a return item
    QString id_entidade;
    double valor_total_produto = 0, valor_servico = 0, valor_frete = 0, valor_seguro = 0,
           valor_outras_despesas = 0, valor_is = 0, valor_imposto_imp = 0, valor_desconto = 0, valor_pis = 0,
           valor_cofins = 0, valor_icms = 0, valor_icms_uf_dest = 0, valor_fcp = 0, valor_fcp_uf_dest = 0,
           valor_icms_mono = 0, valor_issqn = 0;
    // False: the base (or value) is the caller's and comes back unchanged.
    bool calcula_base_ibs_cbs = true, calcula_valor_ibs_uf = true, calcula_valor_ibs_mun = true;
    bool realiza_validacoes = false;
    QString modelo_documento;  // empty: "55"
    // The item's current rates, passed to the calculation (kept where the parametrisation has none).
    struct Atuais {
        double aliquota_ibs_uf = 0, aliquota_red_ibs_uf = 0, perc_diferimento_ibs_uf = 0, aliquota_ibs_mun = 0,
               aliquota_red_ibs_mun = 0, perc_diferimento_ibs_mun = 0, aliquota_efetiva_ibs = 0,
               aliquota_cbs = 0, aliquota_red_cbs = 0, perc_diferimento_cbs = 0, aliquota_efetiva_cbs = 0;
    } atuais;

    // Values in and out (the base, IBS UF and IBS municipal values go in as the current ones).
    double base_calculo_ibs_cbs = 0, valor_diferimento_ibs_uf = 0, valor_ibs_uf = 0,
           valor_diferimento_ibs_mun = 0, valor_ibs_mun = 0, valor_diferimento_cbs = 0, valor_cbs = 0,
           valor_ibs = 0;
    // Answers.
    double aliquota_ibs_uf = 0, perc_diferimento_ibs_uf = 0, aliquota_reducao_ibs_uf = 0,
           aliquota_efetiva_ibs_uf = 0, aliquota_ibs_mun = 0, perc_diferimento_ibs_mun = 0,
           aliquota_reducao_ibs_mun = 0, aliquota_efetiva_ibs_mun = 0, aliquota_cbs = 0, perc_diferimento_cbs = 0,
           aliquota_reducao_cbs = 0, aliquota_efetiva_cbs = 0;
    QString id_cclasstrib_ibs_cbs, cst_ibs_cbs;
};

// Runs the calculation on the module's database; database errors (requested validations included)
// propagate with nothing copied back.
void CalculaIBSCBS(DadosIBSCBS& d);
