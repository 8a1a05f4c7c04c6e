SELECT p.imprime_lote_abate_testeira
  FROM korva_pcp.parametros p
 WHERE p.codigo_empresa = :codigo_empresa
