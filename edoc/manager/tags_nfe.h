#pragma once
// The tag queries of the NF-e text: each column alias is a TX2 field name (layout element, "_", layout
// identifier), each row one occurrence, and the last column a key that never becomes a line. Dates and
// decimals are turned into their final text here, in SQL.
namespace edoc::manager::tags {

// Document fields. Parameters: id_nota, existeCST900, existeCST51, existeCSTMonofasica (whether the note
// holds a CST 900 / 51 / single-phase item), impressora_edoc, NAO_ENVIA_TRANSP, AMBIENTE, hashCSRT, chave_lida
// (the note's key where the writer read it already, null otherwise).
extern const char* const Q_TagsNFe;

// Referenced documents (Nref), parameter id_nota, in the order the text writes them.
extern const char* const Q_TagsNFeRefComplementoEntrada;
extern const char* const Q_nfRef_Exportacao_indireta;
extern const char* const Q_TagsNFeRefDevolucao;
extern const char* const Q_TagsNFeRefEntradaDocumentos;
extern const char* const Q_TagsNFeRefSaidaDocumentos;
extern const char* const Q_TagsNFeRefECF;
extern const char* const Q_TagsNFeRefCupom;
extern const char* const Q_TagsNFeRefNotasProdutor;
extern const char* const Q_TagsNFeRefDevolucaoExportIndireta;

extern const char* const Q_TagsNFeFatura;       // id_nota, ambiente
extern const char* const Q_TagsNFeDuplicatas;   // id_nota
extern const char* const Q_TagsNFeExportacao;   // id_nota
extern const char* const Q_ObsCont;             // id_nota
extern const char* const Q_TagsNFeAutorizaXML;  // id_nota

// Items: id_nota_fiscal, MODELO_DOC, AMBIENTE, EMPRESA.
extern const char* const Q_TagsNFeItem;
extern const char* const Q_TagsNFeItemDI;                          // id_item_nota, MODELO_DOC, AMBIENTE
extern const char* const Q_TagsNFeItemDIAdicoes;                   // id_item_nota
extern const char* const Q_TagsNFeItemCredPresumido;               // id_item_nota, MODELO_DOC, AMBIENTE
extern const char* const Q_TagsNFeItemIndicadorOrigemCombustivel;  // id_item_nota
extern const char* const Q_DetExportIndireta;                      // id_item_nota
extern const char* const Q_buscaDrawBack;                          // id_item_nota
extern const char* const Q_TagsNfeItemRastro;                      // id_item_nota

// Payments: id_nota_fiscal, ENVIOU_B25C, CNPJ_INTERMED, EMPRESA, MODELO_DOC, AMBIENTE.
extern const char* const Q_TagsNFePagamentoCartao;
extern const char* const Q_ParteNFe;
extern const char* const Q_Parte_YB;  // ENVIOU_B25C, CNPJ_INTERMED, ID_PERFIL

}  // namespace edoc::manager::tags
