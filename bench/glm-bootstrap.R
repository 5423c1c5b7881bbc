# The reference for mullerlyer-analyze's speed: one condition's fit and a 2,000-sample
# parametric bootstrap with R's glm (logistic), the refits timed inside R.
#     Rscript bench/glm-bootstrap.R ONE_CONDITION.csv
args <- commandArgs(trailingOnly = TRUE)
judgments <- read.csv(args[1], fileEncoding = "UTF-8-BOM")
levels <- aggregate(longer ~ compLength, data = judgments, FUN = function(x) c(sum(x), length(x)))
x <- levels$compLength
k <- levels$longer[, 1]
n <- levels$longer[, 2]
fit <- glm(cbind(k, n - k) ~ x, family = binomial)
p <- fitted(fit)
set.seed(1)
samples <- 2000
elapsed <- system.time({
  pse <- numeric(samples)
  for (i in seq_len(samples)) {
    kb <- rbinom(length(n), n, p)
    refit <- suppressWarnings(glm(cbind(kb, n - kb) ~ x, family = binomial))
    pse[i] <- -coef(refit)[1] / coef(refit)[2]
  }
})[["elapsed"]]
cat(sprintf("R glm: %d refits in %.1f ms (%.3f ms each); PSE %.1f, 95 %% interval %.1f to %.1f\n",
            samples, elapsed * 1000, elapsed * 1000 / samples, -coef(fit)[1] / coef(fit)[2],
            quantile(pse, 0.025), quantile(pse, 0.975)))
